#pragma once
#include <QPoint>
#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class TFMeteo;
}

// The attachment window: the picture attachment of the current question.
class TFMeteo : public QWidget {
    Q_OBJECT

public:
    explicit TFMeteo(QWidget* owner = nullptr);
    ~TFMeteo() override;

    // Shows WorkFolder/gfx/<name>.jpg and fits the window to it. A picture that cannot be
    // loaded is reported in a message box and hides the window; the result tells whether
    // the picture is shown.
    bool ShowAttachment(const QString& name);

    // Reached only by the tests (tests/support/umeteo_testing.h): the form.
    struct Testing;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ImageClick();

    std::unique_ptr<Ui::TFMeteo> ui;
    // Where the window wants to stand, beside the question until the user moves it, and where
    // it was last put; a window found elsewhere has been moved by the user.
    QPoint wanted;
    QPoint placedAt;
};

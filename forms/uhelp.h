#pragma once
#include <QString>
#include <QWidget>

#include <memory>

class QUrl;

namespace Ui {
class TFHelp;
}

// The help window: local HTML help pages.
class TFHelp : public QWidget {
    Q_OBJECT

public:
    explicit TFHelp(QWidget* owner = nullptr);
    ~TFHelp() override;

    // Shows the page at DataFolder + page; the page begins with "/".
    void ShowHelpPage(const QString& page);

    // Reached only by the tests (tests/support/uhelp_testing.h): the form.
    struct Testing;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Button1Click();
    void Navigate(const QUrl& url);
    void ShowMissingPage(const QString& path);

    std::unique_ptr<Ui::TFHelp> ui;
};

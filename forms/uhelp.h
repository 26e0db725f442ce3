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
    void Button1Click();

    std::unique_ptr<Ui::TFHelp> ui;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Navigate(const QUrl& url);
    void ShowMissingPage(const QString& path);
};

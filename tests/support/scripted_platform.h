#pragma once
// Test helper: a platform whose message boxes answer from a queue and record what they
// showed, with a fixed clock and screen. Installed for the lifetime of the object.
#include "platform.h"
#include "qt_print.h"

#include <QDateTime>
#include <QRect>
#include <QString>
#include <QUrl>

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

namespace testsupport {

struct ShownMessage {
    QString text;
    QString caption;
    riredudod::MessageButtons buttons;
    riredudod::MessageIcon icon;
    // The button that Enter presses.
    riredudod::MessageAnswer defaultButton;
};

class ScriptedPlatform : public riredudod::Platform {
public:
    ScriptedPlatform() : previous_(riredudod::SetPlatform(this)) {}
    ~ScriptedPlatform() override { riredudod::SetPlatform(previous_); }
    ScriptedPlatform(const ScriptedPlatform&) = delete;
    ScriptedPlatform& operator=(const ScriptedPlatform&) = delete;

    riredudod::MessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                                         riredudod::MessageButtons buttons, riredudod::MessageIcon icon,
                                         riredudod::MessageAnswer defaultButton) override
    {
        messages.push_back({text, caption, buttons, icon, defaultButton});
        if (whileShown)
            whileShown(messages.back());
        if (desktopBoxes)
            return Platform::ShowMessage(parent, text, caption, buttons, icon, defaultButton);
        if (!answers.empty()) {
            const riredudod::MessageAnswer answer = answers.front();
            answers.pop_front();
            return answer;
        }
        return buttons == riredudod::MessageButtons::YesNo ? riredudod::MessageAnswer::Yes
                                                            : riredudod::MessageAnswer::Ok;
    }

    void OpenUrl(const QUrl& url, const std::function<void()>& failed) override
    {
        openedUrls.push_back(url);
        if (desktopOpener)
            Platform::OpenUrl(url, failed);
        else if (!openSucceeds && failed)
            failed();
    }

    bool SetUpPrinter(QWidget*, QPrinter& printer) override
    {
        ++printerSetups;
        return printerSetup ? printerSetup(printer) : false;
    }

    bool ChooseFont(QWidget*, QFont& font, const std::function<void(const QFont&)>& apply) override
    {
        ++fontDialogs;
        return fontDialog ? fontDialog(font, apply) : false;
    }

    QDateTime Now() const override { return now; }
    int PixelsPerInch() const override { return pixelsPerInch; }
    QRect AvailableScreenArea(const QPoint&) const override { return screenArea; }

    // Answers for the next boxes, in order; an empty queue answers Yes or OK.
    std::deque<riredudod::MessageAnswer> answers;
    std::vector<ShownMessage> messages;
    // Runs while a box is "open", before it answers.
    std::function<void(const ShownMessage&)> whileShown;
    // Shows the desktop's boxes, recorded as well, instead of answering from the queue.
    bool desktopBoxes = false;
    std::vector<QUrl> openedUrls;
    bool openSucceeds = true;
    // Opens through the desktop's opener, as the program does, instead of answering openSucceeds.
    bool desktopOpener = false;
    QDateTime now{QDate(2026, 3, 7), QTime(9, 5, 3)};
    int pixelsPerInch = 96;
    // One screen, wide enough for every window at the places the program gives them.
    QRect screenArea{0, 0, 2560, 1440};
    // The printer set-up and font dialogs: each answers through its function (which may
    // change the printer or font and press Apply); without one it is cancelled.
    std::function<bool(QPrinter&)> printerSetup;
    int printerSetups = 0;
    std::function<bool(QFont&, const std::function<void(const QFont&)>&)> fontDialog;
    int fontDialogs = 0;

private:
    riredudod::Platform* previous_;
};

} // namespace testsupport

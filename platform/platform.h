#pragma once
// The desktop behind the windows: message boxes, the shell, the printer and font dialogs, the
// clock and the screen. Everything a test must answer or control goes through Platform, which
// a test replaces with its own implementation. The free functions of this library (one header
// per purpose) reach the desktop only through it.
#include "messagebox.h"

#include <QDateTime>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QUrl>

#include <functional>

class QFont;
class QPrinter;
class QWidget;

namespace riredudod {

// The desktop implementation; tests derive from it and override what they script.
class Platform {
public:
    virtual ~Platform();
    // Runs a modal message box and returns the button pressed; Enter presses defaultButton.
    virtual MessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                                      MessageButtons buttons, MessageIcon icon, MessageAnswer defaultButton);
    // The shell's open. The caller goes on at once; failed runs when the open fails: at once
    // when a local path does not exist or no opener can be started, later when the desktop's
    // opener ends with an error (for a folder: no program on this desktop shows folders).
    virtual void OpenUrl(const QUrl& url, const std::function<void()>& failed);
    virtual QDateTime Now() const;
    // Logical pixels per inch of the primary screen.
    virtual int PixelsPerInch() const;
    // The printer set-up dialog: chooses and sets up the printer; false when cancelled.
    virtual bool SetUpPrinter(QWidget* parent, QPrinter& printer);
    // The font dialog with an Apply button, which passes the font shown to apply. True with
    // the chosen font in font when the user confirms.
    virtual bool ChooseFont(QWidget* parent, QFont& font, const std::function<void(const QFont&)>& apply);
    // The area that windows may take (without task bars and docks) of the screen that holds
    // the point, or of the primary screen when none does; empty without a screen.
    virtual QRect AvailableScreenArea(const QPoint& at) const;
};

// The platform in use. SetPlatform(nullptr) restores the desktop one; returns the previous.
Platform& CurrentPlatform();
Platform* SetPlatform(Platform* platform);

} // namespace riredudod

#pragma once
// The thin layer between the windows and the desktop: message boxes, the shell, the clock,
// screen metrics, hints and the per-user data folder. Everything a test must answer or
// control goes through Platform, which a test replaces with its own implementation.
#include <QDateTime>
#include <QFlags>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QUrl>

#include <functional>
#include <memory>
#include <string>

class QFont;
class QMessageBox;
class QObject;
class QPrinter;
class QWidget;

namespace riredudod {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// The desktop implementation; tests derive from it and override what they script.
class Platform {
public:
    virtual ~Platform();
    // Runs a modal message box and returns the button pressed.
    virtual MessageAnswer ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                                      MessageButtons buttons, MessageIcon icon);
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

// A message box as the desktop shows it, with German button texts. Without a parent it
// belongs to the active window; while one of the program's windows stays on top, so does
// the box, so it always opens above the window the user works in.
std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                              MessageButtons buttons, MessageIcon icon);

MessageAnswer MessageBox(const QString& text, const QString& caption,
                         MessageButtons buttons = MessageButtons::Ok,
                         MessageIcon icon = MessageIcon::None, QWidget* parent = nullptr);
// Opens a local folder or file in the desktop's file browser or viewer. When that fails,
// at once or later, failed runs, unless context is gone by then.
void OpenPath(const QString& path, QObject* context, std::function<void()> failed);

QDateTime Now();
// Short date format "dd.MM.yyyy" and long time format "hh:mm:ss", as German Windows writes them.
QString ShortDateText(const QDate& date);
QString LongTimeText(const QTime& time);
QString TodayText();
QString NowTimeText();

// Windows scale themselves above 100 pixels per inch by (200 - ppi) percent. At 200 or more
// the rule would give nothing or less, so such windows stay unscaled.
int ScalePercent(int pixelsPerInch);
// Scales a window built with fixed positions: its own size, every child's geometry and every
// explicitly set font size, as a form's ScaleBy does.
void ScaleWindow(QWidget* window, int percent);
// The same with separate factors for the geometry and the font sizes.
void ScaleWindow(QWidget* window, double geometryFactor, double fontFactor);
// Fits a window laid out at 96 pixels per inch to the current screen's pixels per inch and
// then scales it by ScalePercent.
void ScaleForScreen(QWidget* window);

// The top left corner that brings a window's frame inside the area by the least move; a window
// wider or taller than the area keeps its top or left edge inside, where its title bar is.
QPoint KeptInside(const QRect& frame, const QRect& area);
// Moves a window's frame to the top left corner given, or as near to it as keeps the whole
// window inside the available area of its screen.
void PlaceWindow(QWidget* window, const QPoint& topLeft);

// A window beside the main window: a title bar with its close box plus `extra` (a minimise
// box, staying on top). Closing it never ends the program; only the main window does.
void MakeSecondaryWindow(QWidget* window, Qt::WindowFlags extra);

// A window's hint switch: with hints off its controls show no tool tips.
void SetShowHint(QWidget* window, bool on);
bool ShowHint(const QWidget* window);

// $APPDATA when it is set, else the XDG data home.
QString AppDataFolder();

// Texts of the data files are Windows-1252; the windows work in QString.
QString FromCp1252(const std::string& bytes);
bool ToCp1252(const QString& text, std::string& bytes);
// Paths and settings values are UTF-8 in the engine.
inline std::string ToUtf8(const QString& text) { return text.toStdString(); }
inline QString FromUtf8(const std::string& text) { return QString::fromStdString(text); }

// Routes the engine's file error reports into message boxes.
void ReportEngineErrorsInMessageBoxes();

} // namespace riredudod

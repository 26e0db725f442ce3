#include "platform.h"

#include "cp1252.h"
#include "errorreport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QEvent>
#include <QFontDialog>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <algorithm>
#include <cmath>

namespace riredudod {

namespace {

Platform& DesktopPlatform()
{
    static Platform desktop;
    return desktop;
}

Platform*& InstalledPlatform()
{
    static Platform* installed = nullptr;
    return installed;
}

constexpr const char* ShowHintProperty = "riredudodShowHint";

// Drops tool tips of windows whose hints are switched off.
class HintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                if (!ShowHint(widget->window()))
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void InstallHintFilter()
{
    static QObject* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new HintFilter(qApp);
    qApp->installEventFilter(filter);
}

int Scaled(int value, double factor)
{
    return static_cast<int>(std::lround(value * factor));
}

QSize Scaled(const QSize& size, double factor)
{
    return QSize(Scaled(size.width(), factor), Scaled(size.height(), factor));
}

} // namespace

Platform::~Platform() = default;

MessageAnswer Platform::ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                                    MessageButtons buttons, MessageIcon icon)
{
    std::unique_ptr<QMessageBox> box = CreateMessageBox(parent, text, caption, buttons, icon);
    switch (box->exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        // Closing the box with its title-bar button counts as its escape button.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok
               : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                  : MessageAnswer::Cancel;
    }
}

void Platform::OpenUrl(const QUrl& url, const std::function<void()>& failed)
{
    const auto fail = [failed] {
        if (failed)
            failed();
    };
    if (!url.isLocalFile()) {
        if (!QDesktopServices::openUrl(url))
            fail();
        return;
    }
    // The shell's "not found" is decided here: the opener may show an error of its own or none.
    const QString path = url.toLocalFile();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!QFileInfo::exists(path) || program.isEmpty()) {
        fail();
        return;
    }
    // A started opener is no success yet: it ends with an error when no program on this
    // desktop opens the path. It is watched, not waited for, so the windows stay responsive;
    // it may run as long as the program it starts. One still running when the program ends
    // is left running, so the folder the user looks at stays open.
    auto* opener = new QProcess;
    opener->setProgram(program);
    opener->setArguments({path});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, [opener, fail](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            fail();
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, fail](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        fail();
        opener->deleteLater();
    });
    opener->start();
}

QDateTime Platform::Now() const
{
    return QDateTime::currentDateTime();
}

int Platform::PixelsPerInch() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<int>(std::lround(screen->logicalDotsPerInch())) : 96;
}

bool Platform::SetUpPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool Platform::ChooseFont(QWidget* parent, QFont& font, const std::function<void(const QFont&)>& apply)
{
    QFontDialog dialog(font, parent);
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* applyButton = buttons->addButton(QDialogButtonBox::Apply);
        applyButton->setText(QStringLiteral("Übernehmen"));
        QObject::connect(applyButton, &QPushButton::clicked, &dialog, [&dialog, &apply] {
            if (apply)
                apply(dialog.currentFont());
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    font = dialog.selectedFont();
    return true;
}

QRect Platform::AvailableScreenArea(const QPoint& at) const
{
    const QScreen* screen = QGuiApplication::screenAt(at);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

Platform& CurrentPlatform()
{
    Platform* installed = InstalledPlatform();
    return installed ? *installed : DesktopPlatform();
}

Platform* SetPlatform(Platform* platform)
{
    Platform* previous = InstalledPlatform();
    InstalledPlatform() = platform;
    return previous;
}

std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                              MessageButtons buttons, MessageIcon icon)
{
    auto box = std::make_unique<QMessageBox>(parent ? parent : QApplication::activeWindow());
    // A box that holds the input must never open behind a window that stays on top (the
    // profile or the about window), where that window would cover its text.
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
            return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        }))
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setWindowTitle(caption);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    switch (icon) {
    case MessageIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box->setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    }
    // The boxes keep the program's own button texts, whether or not Qt's German texts are loaded.
    switch (buttons) {
    case MessageButtons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        break;
    case MessageButtons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
        box->button(QMessageBox::No)->setText(QStringLiteral("Nein"));
        break;
    }
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->setText(QStringLiteral("OK"));
    return box;
}

MessageAnswer MessageBox(const QString& text, const QString& caption, MessageButtons buttons,
                         MessageIcon icon, QWidget* parent)
{
    return CurrentPlatform().ShowMessage(parent, text, caption, buttons, icon);
}

void OpenPath(const QString& path, QObject* context, std::function<void()> failed)
{
    // The failure may come after the opener ended, when the window that asked may be gone.
    CurrentPlatform().OpenUrl(QUrl::fromLocalFile(path), [context = QPointer<QObject>(context), failed] {
        if (context)
            failed();
    });
}

QDateTime Now()
{
    return CurrentPlatform().Now();
}

QString ShortDateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString LongTimeText(const QTime& time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

QString TodayText()
{
    return ShortDateText(Now().date());
}

QString NowTimeText()
{
    return LongTimeText(Now().time());
}

int ScalePercent(int pixelsPerInch)
{
    if (pixelsPerInch <= 100 || pixelsPerInch >= 200)
        return 100;
    return 200 - pixelsPerInch;
}

void ScaleWindow(QWidget* window, int percent)
{
    ScaleWindow(window, percent / 100.0, percent / 100.0);
}

void ScaleWindow(QWidget* window, double geometryFactor, double fontFactor)
{
    if (geometryFactor == 1.0 && fontFactor == 1.0)
        return;
    const auto scaleFont = [fontFactor](QWidget* widget) {
        QFont font = widget->font();
        font.setPointSizeF(font.pointSizeF() * fontFactor);
        widget->setFont(font);
    };
    const auto scaleLimits = [geometryFactor](QWidget* widget) {
        if (widget->minimumSize() != QSize(0, 0))
            widget->setMinimumSize(Scaled(widget->minimumSize(), geometryFactor));
        if (widget->maximumSize() != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
            widget->setMaximumSize(Scaled(widget->maximumSize(), geometryFactor));
    };
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (child->isWindow())
            continue;
        scaleLimits(child);
        const QRect g = child->geometry();
        child->setGeometry(Scaled(g.x(), geometryFactor), Scaled(g.y(), geometryFactor),
                           Scaled(g.width(), geometryFactor), Scaled(g.height(), geometryFactor));
        if (fontFactor != 1.0 && (child->font().resolveMask() & QFont::SizeResolved))
            scaleFont(child);
    }
    if (fontFactor != 1.0)
        scaleFont(window);
    scaleLimits(window);
    window->resize(Scaled(window->size(), geometryFactor));
}

QPoint KeptInside(const QRect& frame, const QRect& area)
{
    // Back from the far edge first, so that a window longer than the area ends at its near edge.
    const auto axis = [](int start, int length, int areaStart, int areaLength) {
        return std::max(std::min(start, areaStart + areaLength - length), areaStart);
    };
    return QPoint(axis(frame.x(), frame.width(), area.x(), area.width()),
                  axis(frame.y(), frame.height(), area.y(), area.height()));
}

void PlaceWindow(QWidget* window, const QPoint& topLeft)
{
    const QRect frame(topLeft, window->frameGeometry().size());
    const QRect area = CurrentPlatform().AvailableScreenArea(frame.center());
    window->move(area.isEmpty() ? topLeft : KeptInside(frame, area));
}

void MakeSecondaryWindow(QWidget* window, Qt::WindowFlags extra)
{
    window->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint | extra);
    window->setAttribute(Qt::WA_QuitOnClose, false);
}

void ScaleForScreen(QWidget* window)
{
    // The forms are laid out in pixels at 96 pixels per inch, their fonts in points, which the
    // screen already draws at its own size. So the layout first follows the screen, as the
    // class library does with its forms, and then the rule shrinks layout and fonts alike;
    // otherwise the texts would outgrow their controls.
    const int pixelsPerInch = CurrentPlatform().PixelsPerInch();
    const double rule = ScalePercent(pixelsPerInch) / 100.0;
    ScaleWindow(window, pixelsPerInch / 96.0 * rule, rule);
}

void SetShowHint(QWidget* window, bool on)
{
    InstallHintFilter();
    window->setProperty(ShowHintProperty, on);
    for (QMenu* menu : window->findChildren<QMenu*>())
        menu->setToolTipsVisible(on);
}

bool ShowHint(const QWidget* window)
{
    const QVariant value = window->property(ShowHintProperty);
    return !value.isValid() || value.toBool();
}

QString AppDataFolder()
{
    const QString appData = qEnvironmentVariable("APPDATA");
    if (!appData.isEmpty())
        return QDir::cleanPath(appData);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString FromCp1252(const std::string& bytes)
{
    return QString::fromStdString(Cp1252ToUtf8(bytes));
}

bool ToCp1252(const QString& text, std::string& bytes)
{
    return Utf8ToCp1252(text.toStdString(), bytes);
}

void ReportEngineErrorsInMessageBoxes()
{
    SetErrorHandler([](const std::string& text, const std::string& caption) {
        MessageBox(QString::fromStdString(text), QString::fromStdString(caption), MessageButtons::Ok,
                   MessageIcon::Error, QApplication::activeWindow());
    });
}

} // namespace riredudod

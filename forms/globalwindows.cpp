#include "globalwindows.h"

#include "application.h"
#include "constants.h"
#include "datafolderlock.h"
#include "info.h"
#include "mainwindowstate.h"
#include "messagebox.h"
#include "profile.h"
#include "refusedlock.h"
#include "riredudodmain.h"
#include "statistik.h"
#include "textconversion.h"
#include "uhelp.h"
#include "umeteo.h"
#include "unav.h"
#include "uprint.h"

#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <QWindow>
#include <QtGlobal>

#include <exception>
#include <memory>

// Pictures compiled into a static library are registered by hand.
static void RegisterPictures()
{
    Q_INIT_RESOURCE(pictures);
}

TRiredudod* FRiredudod = nullptr;
TFPStatistik* FPStatistik = nullptr;
TFProfile* FProfile = nullptr;
TFInfo* FInfo = nullptr;
TFPrint* FPrint = nullptr;
TFHelp* FHelp = nullptr;
TFMeteo* FMeteo = nullptr;
TFNav* FNav = nullptr;

namespace riredudod {

namespace {
template <typename Window>
void Destroy(Window*& window)
{
    delete window;
    window = nullptr;
}

// Ends a wait once the window system has exposed the watched window, which paints it.
class ExposeWatcher : public QObject {
public:
    explicit ExposeWatcher(QEventLoop* loop) : loop_(loop) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose)
            QMetaObject::invokeMethod(loop_, &QEventLoop::quit, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QEventLoop* loop_;
};

// A new window is exposed a moment after it is shown. Waiting for that lets it paint before a
// modal box comes up over it, so the user never looks at an empty frame. Input waits; the
// wait is capped in case the window system never exposes the window.
void PaintBeforeFirstBox(QWidget* window)
{
    QWindow* handle = window->windowHandle();
    if (!window->isVisible() || !handle || handle->isExposed())
        return;
    QEventLoop loop;
    ExposeWatcher watcher(&loop);
    handle->installEventFilter(&watcher);
    QTimer::singleShot(300, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// The start picture is painted as soon as the main window exists, so the user sees the program
// while the other windows are built. No tick of the start-up timer may run before they exist.
void PaintStartPicture(TRiredudod* window)
{
    const bool ticking = window->Timer1Active();
    window->StopTimer1();
    PaintBeforeFirstBox(window);
    if (ticking)
        window->StartTimer1();
}

// Held from start-up to the end of the run.
std::unique_ptr<DataFolderLock> DataLock;

// The main window's state as the statistics and print windows reach it: read, but for the engine.
class MainWindowReader : public MainWindowState {
public:
    explicit MainWindowReader(TRiredudod* window) : window_(window) {}
    QEngine* Engine() const override { return window_->Engine(); }
    QString Catalogue() const override { return window_->Catalogue(); }
    QString WorkFolder() const override { return window_->WorkFolder(); }
    QString ProfileFolder() const override { return QFileInfo(window_->ProfileFile()).path(); }
    QWidget* Window() const override { return window_; }

private:
    TRiredudod* window_;
};

// Lives as long as the main window.
std::unique_ptr<MainWindowReader> MainWindowView;

// One copy of the program per data folder (the installed one or, without it, the start folder):
// two copies would write the same profile files, the last save winning. Where the folder
// cannot be locked, whatever the reason, the program says why and ends before it reads or
// writes a profile.
bool LockDataFolder()
{
    DataLock = std::make_unique<DataFolderLock>(ToUtf8(FRiredudod->DataFolder()));
    if (DataLock->State() == FolderLockState::Taken)
        return true;
    // No tick may load the profile while the box is open.
    FRiredudod->StopTimer1();
    const LockBox box = RefusedLockBox(DataLock->State(), DataLock->Error(), FRiredudod->DataFolder());
    MessageBox(box.text, box.caption, MessageButtons::Ok, box.icon, FRiredudod);
    return false;
}
} // namespace

bool CreateWindows()
{
    RegisterPictures();
    // The engine, made by the main window, reports its file errors in message boxes.
    ReportEngineErrorsInMessageBoxes();
    try {
        FRiredudod = new TRiredudod();
        PaintStartPicture(FRiredudod);
        MainWindowView = std::make_unique<MainWindowReader>(FRiredudod);
        FPStatistik = new TFPStatistik(MainWindowView.get());
        QObject::connect(FPStatistik, &TFPStatistik::Closed, FRiredudod, [] { FRiredudod->setEnabled(true); });
        FProfile = new TFProfile();
        FPStatistik->SetProfileWindow(FProfile);
        // Locked before a later window's message box can let the start-up timer tick.
        if (!LockDataFolder())
            return false;
        FInfo = new TFInfo();
        FPrint = new TFPrint(MainWindowView.get());
        FHelp = new TFHelp();
        FMeteo = new TFMeteo();
        FNav = new TFNav();
    } catch (...) {
        DestroyWindows();
        throw;
    }
    return true;
}

bool StartUp()
{
    if (!CreateWindows())
        return false;
    if (FRiredudod->Engine())
        FRiredudod->StartProfile();
    return true;
}

int RunProgram()
{
    int status = 1;
    try {
        if (StartUp())
            status = QApplication::exec();
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException(UnknownErrorText);
    }
    DestroyWindows();
    return status;
}

void DestroyWindows()
{
    Destroy(FNav);
    Destroy(FMeteo);
    Destroy(FHelp);
    Destroy(FPrint);
    Destroy(FInfo);
    Destroy(FProfile);
    Destroy(FPStatistik);
    Destroy(FRiredudod);
    MainWindowView.reset();
    DataLock.reset();
}

} // namespace riredudod

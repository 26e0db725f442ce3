#include "globalwindows.h"

#include "application.h"
#include "constants.h"
#include "datafolderlock.h"
#include "ending.h"
#include "info.h"
#include "mainwindowstate.h"
#include "messagebox.h"
#include "profile.h"
#include "refusedlock.h"
#include "riredudodmain.h"
#include "shell.h"
#include "statistik.h"
#include "textconversion.h"
#include "uhelp.h"
#include "umeteo.h"
#include "unav.h"
#include "uprint.h"

#include <QDir>
#include <QEvent>
#include <QEventLoop>
#include <QFileInfo>
#include <QSessionManager>
#include <QThread>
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

// Held from start-up to the end of the run, on this folder.
std::unique_ptr<DataFolderLock> DataLock;
QString LockedFolder;
// Set while the program's own event loop runs, below which no handler is half done.
bool InMainLoop = false;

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
bool LockDataFolder(const QString& folder)
{
    DataLock.reset();
    DataLock = std::make_unique<DataFolderLock>(ToUtf8(folder));
    LockedFolder = folder;
    if (DataLock->State() == FolderLockState::Taken)
        return true;
    // No tick may load the profile while the box is open.
    if (FRiredudod)
        FRiredudod->StopTimer1();
    const LockBox box = RefusedLockBox(DataLock->State(), DataLock->Error(), folder);
    MessageBox(box.text, box.caption, MessageButtons::Ok, box.icon, FRiredudod);
    return false;
}

// The folder the windows will take for the profiles: the installed data folder, else the start
// folder, as the profile window settles it.
QString DataFolderAtStart()
{
    const QString installed = InstalledDataFolder();
    return installed.isEmpty() ? QDir::currentPath() : installed;
}

// The main window closes as the user's close does, its questions answered by the end without a
// person. Only from the top, where no handler waits in a box below.
void CloseMainWindowUnattended()
{
    if (FRiredudod && FRiredudod->Engine())
        FRiredudod->close();
}

// A logout: the session manager wants the data saved now, and no box may hold the logout up.
// Saved before this returns where no handler is half done; otherwise as soon as the handlers
// below have finished.
void CommitDataAtLogout()
{
    BeginUnattendedEnd();
    if (InMainLoop && QThread::currentThread()->loopLevel() == 1)
        CloseMainWindowUnattended();
}
} // namespace

bool CreateWindows()
{
    RegisterPictures();
    // The engine, made by the main window, reports its file errors in message boxes.
    ReportEngineErrorsInMessageBoxes();
    try {
        // A copy that may not run shows its box before any window of its own.
        if (!LockDataFolder(DataFolderAtStart()))
            return false;
        FRiredudod = new TRiredudod();
        PaintStartPicture(FRiredudod);
        MainWindowView = std::make_unique<MainWindowReader>(FRiredudod);
        FPStatistik = new TFPStatistik(MainWindowView.get());
        QObject::connect(FPStatistik, &TFPStatistik::Closed, FRiredudod, [] { FRiredudod->setEnabled(true); });
        FProfile = new TFProfile();
        FPStatistik->SetProfileWindow(FProfile);
        // The folders are settled now; a data folder made since the lock was taken is locked too.
        if (FRiredudod->DataFolder() != LockedFolder && !LockDataFolder(FRiredudod->DataFolder()))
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
    ResetUnattendedEnd();
    const EndOnSignals signalEnd;
    const QMetaObject::Connection logout =
        QObject::connect(qApp, &QGuiApplication::commitDataRequest, qApp, [](QSessionManager&) { CommitDataAtLogout(); });
    try {
        if (StartUp()) {
            status = 0;
            if (!EndingUnattended()) {
                InMainLoop = true;
                status = QApplication::exec();
                InMainLoop = false;
            }
            // A signal or the logout ended the event loops with the main window still open.
            if (EndingUnattended())
                CloseMainWindowUnattended();
            // Whoever ended the program learns whether everything was saved.
            if (FRiredudod->SaveAtCloseFailed() || EndMetErrors())
                status = 1;
        }
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException(UnknownErrorText);
    }
    InMainLoop = false;
    QObject::disconnect(logout);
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
    LockedFolder.clear();
}

} // namespace riredudod

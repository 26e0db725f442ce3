#include "globalwindows.h"

#include "info.h"
#include "platform.h"
#include "profile.h"
#include "riredudodmain.h"
#include "statistik.h"
#include "uhelp.h"
#include "umeteo.h"
#include "unav.h"
#include "uprint.h"

#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWindow>
#include <QtGlobal>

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
    const bool ticking = window->Timer1.isActive();
    window->Timer1.stop();
    PaintBeforeFirstBox(window);
    if (ticking)
        window->Timer1.start();
}
} // namespace

void CreateWindows()
{
    RegisterPictures();
    try {
        FRiredudod = new TRiredudod();
        PaintStartPicture(FRiredudod);
        FPStatistik = new TFPStatistik();
        FProfile = new TFProfile();
        FInfo = new TFInfo();
        FPrint = new TFPrint();
        FHelp = new TFHelp();
        FMeteo = new TFMeteo();
        FNav = new TFNav();
    } catch (...) {
        DestroyWindows();
        throw;
    }
}

void StartUp()
{
    CreateWindows();
    if (FRiredudod->Engine)
        FRiredudod->StartProfile();
}

void CentreOnMainWindowOnce(QWidget* window, bool& placed)
{
    if (placed || !FRiredudod)
        return;
    placed = true;
    PlaceWindow(window, FRiredudod->frameGeometry().center() - window->rect().center());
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
}

} // namespace riredudod

// Test helper, preloaded into the real program (LD_PRELOAD): a user who works the program's
// windows through their controls, found by the names the forms give them, as a person would
// with the mouse. When the scene a test asked for (RIREDUDOD_USER) is on the screen, it prints
// "ready" on standard output; the test then does what nobody at the desk does, such as sending
// a signal. Nothing of the program is changed or reached behind its windows.
//
// Scenes:
//   unit            a learning unit in catalogue order: two answers given, a third ticked only
//   unit-close      the same, then the main window closed: the save question is open
//   unit-close-yes  the same, and the question answered "Ja" (what the other scenes compare with)
//   exam            an exam with two answers given; exam-close-yes closes and answers "Ja"
//   print-dialog    a unit, then the printer set-up dialog open over the print window
//   profile-window  the first start: the welcome box answered, the profile window open
//   stop-error      a unit stopped where its continuation file cannot be written: "Fehler!" open
// With RIREDUDOD_USER_SIGNAL_IN_SAVE set, the first fsync after "ready" (a save on the way out)
// sends the program SIGTERM once more, and says so with "signalled in save".
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <functional>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::atomic<bool> signalInSave{false};

void Say(const char* line)
{
    std::printf("%s\n", line);
    std::fflush(stdout);
}

QWidget* Window(const char* className)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->inherits(className))
            return window;
    return nullptr;
}

template <typename Control>
Control* In(const char* windowClass, const char* name)
{
    QWidget* window = Window(windowClass);
    return window ? window->findChild<Control*>(QString::fromLatin1(name)) : nullptr;
}

QAbstractButton* Button(const char* windowClass, const char* name)
{
    return In<QAbstractButton>(windowClass, name);
}

QMessageBox* OpenBoxStartingWith(const QString& start)
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    return box && box->isVisible() && box->text().startsWith(start) ? box : nullptr;
}

// One step of a scene: waits until `ready` holds, then does `act`, posted so that a box that the
// act opens never holds the script.
struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
};

void Click(QAbstractButton* button)
{
    QTimer::singleShot(0, button, &QAbstractButton::click);
}

void Trigger(QAction* action)
{
    QTimer::singleShot(0, action, &QAction::trigger);
}

void ClickBoxButton(QMessageBox* box, const QString& text)
{
    for (QAbstractButton* button : box->buttons())
        if (button->text() == text)
            Click(button);
}

bool StartPictureGone()
{
    QWidget* picture = In<QWidget>("TRiredudod", "Panel2");
    return picture && !picture->isVisible();
}

bool Enabled(const char* windowClass, const char* name)
{
    QAbstractButton* button = Button(windowClass, name);
    return button && button->isEnabled() && button->isVisible();
}

// Ticks a choice, then moves on, twice; a third choice stays ticked and not yet recorded.
void AnswerThree(std::vector<Step>& steps)
{
    for (const char* choice : {"AwA", "AwB", "AwC"}) {
        steps.push_back({[choice] { return Enabled("TRiredudod", choice); },
                         [choice] { Click(Button("TRiredudod", choice)); }});
        if (std::string(choice) != "AwC")
            steps.push_back({[] { return Enabled("TRiredudod", "next"); }, [] { Click(Button("TRiredudod", "next")); }});
    }
}

void StartUnit(std::vector<Step>& steps, bool exam)
{
    if (exam)
        steps.push_back({StartPictureGone, [] { Trigger(In<QAction>("TRiredudod", "Prfung1")); }});
    steps.push_back({[] { return StartPictureGone() && Enabled("TRiredudod", "GO"); },
                     [] { Click(Button("TRiredudod", "GO")); }});
    AnswerThree(steps);
}

const QString SaveQuestion = QStringLiteral("Sie haben die laufende Lerneinheit noch nicht beendet.");

bool ThirdChoiceTicked()
{
    QAbstractButton* choice = Button("TRiredudod", "AwC");
    return choice && choice->isChecked();
}

void CloseMainWindow(std::vector<Step>& steps)
{
    steps.push_back({ThirdChoiceTicked, [] { QTimer::singleShot(0, Window("TRiredudod"), &QWidget::close); }});
}

void SayReady(std::vector<Step>& steps, std::function<bool()> when)
{
    steps.push_back({std::move(when), [] {
                         signalInSave = std::getenv("RIREDUDOD_USER_SIGNAL_IN_SAVE") != nullptr;
                         Say("ready");
                     }});
}

std::vector<Step> Scene(const std::string& name)
{
    std::vector<Step> steps;
    if (name == "unit" || name == "exam") {
        StartUnit(steps, name == "exam");
        SayReady(steps, ThirdChoiceTicked);
    } else if (name == "unit-close" || name == "unit-close-yes" || name == "exam-close-yes") {
        StartUnit(steps, name == "exam-close-yes");
        CloseMainWindow(steps);
        if (name == "unit-close")
            SayReady(steps, [] { return OpenBoxStartingWith(SaveQuestion) != nullptr; });
        else
            steps.push_back({[] { return OpenBoxStartingWith(SaveQuestion) != nullptr; },
                             [] { ClickBoxButton(OpenBoxStartingWith(SaveQuestion), QStringLiteral("Ja")); }});
    } else if (name == "print-dialog") {
        StartUnit(steps, false);
        steps.push_back({ThirdChoiceTicked, [] { Trigger(In<QAction>("TRiredudod", "Drucken1")); }});
        steps.push_back({[] { return Enabled("TFPrint", "BPrint"); }, [] { Click(Button("TFPrint", "BPrint")); }});
        const QString confirm = QStringLiteral("Wollen Sie wirklich");
        steps.push_back({[confirm] { return OpenBoxStartingWith(confirm) != nullptr; },
                         [confirm] { ClickBoxButton(OpenBoxStartingWith(confirm), QStringLiteral("OK")); }});
        SayReady(steps, [] {
            QWidget* modal = QApplication::activeModalWidget();
            return modal && modal->isVisible() && modal->inherits("QPrintDialog");
        });
    } else if (name == "profile-window") {
        const QString welcome = QStringLiteral("Herzlich Willkommen");
        steps.push_back({[welcome] { return OpenBoxStartingWith(welcome) != nullptr; },
                         [welcome] { ClickBoxButton(OpenBoxStartingWith(welcome), QStringLiteral("OK")); }});
        SayReady(steps, [] { return Window("TFProfile") != nullptr && !QApplication::activeModalWidget(); });
    } else if (name == "stop-error") {
        StartUnit(steps, false);
        steps.push_back({ThirdChoiceTicked, [] { Click(Button("TRiredudod", "GO")); }});
        SayReady(steps, [] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            return box && box->isVisible() && box->windowTitle() == QStringLiteral("Fehler!");
        });
    }
    return steps;
}

void StartScene()
{
    const char* name = std::getenv("RIREDUDOD_USER");
    if (!name)
        return;
    auto steps = std::make_shared<std::vector<Step>>(Scene(name));
    auto next = std::make_shared<std::size_t>(0);
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, timer, [steps, next, timer] {
        if (*next >= steps->size()) {
            timer->stop();
            return;
        }
        const Step& step = (*steps)[*next];
        if (!step.ready())
            return;
        ++*next;
        step.act();
    });
    timer->start();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(StartScene)

// A second signal while the program saves on its way out.
extern "C" int fsync(int fd)
{
    using Real = int (*)(int);
    static const Real real = reinterpret_cast<Real>(dlsym(RTLD_NEXT, "fsync"));
    if (signalInSave.exchange(false)) {
        ::kill(::getpid(), SIGTERM);
        Say("signalled in save");
    }
    return real(fd);
}

#include "ending.h"

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace riredudod {

namespace {

bool ending = false;
int errorBoxes = 0;
int endErrors = 0;

// The socket pair's ends; the handler writes, the event loop reads.
int signalWriter = -1;
int signalReader = -1;

void OnSignal(int)
{
    const int saved = errno;
    const char byte = 1;
    // A full socket already holds a byte that begins the end.
    [[maybe_unused]] const ssize_t written = ::write(signalWriter, &byte, 1);
    errno = saved;
}

// The answer an open box takes: the one it would give a person's Enter where that keeps the data.
void AnswerOpenBox(QMessageBox& box)
{
    // An error it was shown for before: counted then, and now as not saved by the end.
    if (box.icon() == QMessageBox::Critical)
        ++endErrors;
    PressButton(box, UnattendedAnswer(ButtonsOf(box), DefaultButtonOf(box)));
}

// Innermost first: a box opened over a dialog goes before the dialog.
void AnswerOpenDialogs()
{
    for (int open = 0; open < 64; ++open) {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        if (auto* box = qobject_cast<QMessageBox*>(modal))
            AnswerOpenBox(*box);
        else if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject(); // the printer set-up or font dialog: nothing is printed or changed
        else
            modal->hide();
        if (QApplication::activeModalWidget() == modal)
            modal->hide();
    }
}

} // namespace

bool EndingUnattended()
{
    return ending;
}

void BeginUnattendedEnd()
{
    if (ending)
        return;
    ending = true;
    AnswerOpenDialogs();
    QCoreApplication::exit(0);
}

MessageAnswer UnattendedAnswer(MessageButtons buttons, MessageAnswer defaultButton)
{
    switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::OkCancel: return MessageAnswer::Cancel;
    case MessageButtons::YesNo: return defaultButton;
    }
    return defaultButton;
}

int ErrorBoxes()
{
    return errorBoxes;
}

void CountErrorBox()
{
    ++errorBoxes;
    if (ending)
        ++endErrors;
}

bool EndMetErrors()
{
    return endErrors > 0;
}

void ResetUnattendedEnd()
{
    ending = false;
    errorBoxes = 0;
    endErrors = 0;
}

EndOnSignals::EndOnSignals()
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, ends) != 0)
        return;
    signalWriter = ends[0];
    signalReader = ends[1];
    notifier_ = std::make_unique<QSocketNotifier>(signalReader, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &EndOnSignals::Read);
    for (Handled& handled : handled_) {
        struct sigaction action {};
        action.sa_handler = OnSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        if (::sigaction(handled.signal, nullptr, &handled.previous) != 0)
            continue;
        // Whoever started the program asked it to outlive the terminal or Ctrl+C.
        if (handled.signal != SIGTERM && handled.previous.sa_handler == SIG_IGN)
            continue;
        handled.installed = ::sigaction(handled.signal, &action, nullptr) == 0;
    }
}

EndOnSignals::~EndOnSignals()
{
    for (Handled& handled : handled_) {
        if (handled.installed)
            ::sigaction(handled.signal, &handled.previous, nullptr);
    }
    notifier_.reset();
    if (signalWriter >= 0) {
        ::close(signalWriter);
        ::close(signalReader);
        signalWriter = -1;
        signalReader = -1;
    }
}

void EndOnSignals::Read()
{
    char bytes[64];
    while (::read(signalReader, bytes, sizeof bytes) > 0) {
    }
    BeginUnattendedEnd();
}

} // namespace riredudod

#pragma once
// The program's end when nobody is there to close it: a logout or shutdown (SIGTERM), a
// closing terminal (SIGHUP), Ctrl+C (SIGINT) or the desktop's session manager. The program
// then ends as closing its main window does, and no box waits for a person: each takes the
// answer that keeps the data and starts nothing new.
#include "messagebox.h"

#include <QObject>

#include <csignal>
#include <memory>

class QSocketNotifier;

namespace riredudod {

// Whether such an end has begun in this run.
bool EndingUnattended();

// Begins it: the boxes and dialogs that are open take their answer (innermost first), later
// boxes answer at once without being shown, and every event loop is told to return. So the
// handlers that waited in a box finish, and the main window can then be closed from the top,
// where no handler is half done. Once begun, further calls do nothing.
void BeginUnattendedEnd();

// The answer a box takes when nobody is there: a question's default, which is the answer that
// keeps the data; OK; and "Abbrechen" on an OK/Abbrechen box, whose OK would start a job.
MessageAnswer UnattendedAnswer(MessageButtons buttons, MessageAnswer defaultButton);

// Error boxes asked for since the run began, shown or answered unseen: each reports something
// that could not be saved or done. MessageBox counts its own.
int ErrorBoxes();
void CountErrorBox();
// Whether the end found an error box open or was asked for one: then not everything was saved.
bool EndMetErrors();

// A run starts with no end begun and no error counted; the program runs once, tests more often.
void ResetUnattendedEnd();

// While it lives, SIGTERM, SIGHUP and SIGINT begin the end without a person. The handler only
// writes a byte to a socket pair; the event loop reads it and begins the end, so a signal never
// cuts into a save, and a second one during the end changes nothing. A SIGHUP or SIGINT that
// was ignored when the program started (nohup, a start in the background) stays ignored.
class EndOnSignals : public QObject {
public:
    EndOnSignals();
    ~EndOnSignals() override;
    EndOnSignals(const EndOnSignals&) = delete;
    EndOnSignals& operator=(const EndOnSignals&) = delete;

private:
    void Read();

    std::unique_ptr<QSocketNotifier> notifier_;
    struct Handled {
        int signal;
        bool installed = false;
        struct sigaction previous {};
    };
    Handled handled_[3] = {{SIGTERM}, {SIGHUP}, {SIGINT}};
};

} // namespace riredudod

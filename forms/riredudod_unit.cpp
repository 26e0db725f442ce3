// Learning unit control on the main window: one learning unit or exam from start to stop.
#include "riredudodmain.h"

#include "ui_riredudodmain.h"

#include "constants.h"
#include "platform.h"
#include "qengine.h"
#include "uregistry.h"

#include <QCloseEvent>
#include <QCoreApplication>

using namespace riredudod;

namespace {

const QString HintCaption = QStringLiteral("Hinweis !");

bool IsExam(int32_t mode)
{
    return mode >= 3;
}

} // namespace

QString TRiredudod::KeyboardHintText()
{
    const QString answerIndent(53, QLatin1Char(' '));
    const QString stepIndent(60, QLatin1Char(' '));
    return QStringLiteral("Im Optionsmenü können Sie die \"Nächste Frage Automatik\" aktivieren, wodurch nach "
                          "Beantwortung einer Frage automatisch zur nächsten Frage übergangenen wird. Das Programm "
                          "lässt sich zudem auch über die Tastatur steuern:\n\n") +
           answerIndent + QStringLiteral("Antwort A : F1\n") + answerIndent + QStringLiteral("Antwort B : F2\n") +
           answerIndent + QStringLiteral("Antwort C : F3\n") + answerIndent + QStringLiteral("Antwort D : F4\n\n") +
           stepIndent + QStringLiteral("Weiter : F8\n") + stepIndent + QStringLiteral("Zurück : F7");
}

void TRiredudod::EnableModeMenus(bool enable)
{
    // The current mode stays as it is; the others cannot be chosen during a unit.
    for (QAction* item : {ui->Prfung1, ui->Reihenfolge1, ui->Zufall1, ui->LearnContinue}) {
        if (!item->isChecked())
            item->setEnabled(enable);
    }
}

void TRiredudod::FormClose()
{
    if (UnitRunning) {
        // No tick may stop or step the unit while the question is open. Either answer
        // closes the window, so the timers stay off.
        timer.stop();
        NextQTimer.stop();
        const MessageAnswer answer =
            MessageBox(QStringLiteral("Sie haben die laufende Lerneinheit noch nicht beendet. Sollen die Ergebnisse "
                                      "vor dem Schließen des Programms gespeichert werden ?"),
                       HintCaption, MessageButtons::YesNo, MessageIcon::Question, this);
        if (answer == MessageAnswer::Yes) {
            // A selected answer that was not committed is not recorded.
            Engine->AppendHistory(ToUtf8(ProfileFile()), ToUtf8(TodayText()));
            if (!IsExam(Mode))
                Engine->SaveProgress(ToUtf8(ProfileFile()), UnitOrder);
            Engine->ResetUnit();
        }
    }

    Timer1.stop();
    timer.stop();
    NextQTimer.stop();
    UnitRunning = false;
    delete Engine;
    Engine = nullptr;
    delete Settings;
    Settings = nullptr;
}

void TRiredudod::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    // The other windows may still be open; closing the main window ends the program.
    QCoreApplication::quit();
}

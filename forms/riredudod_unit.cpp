// Learning unit control on the main window: one learning unit or exam from start to stop.
#include "riredudodmain.h"

#include "ui_riredudodmain.h"

#include "attachment.h"
#include "catalogue.h"
#include "clock.h"
#include "constants.h"
#include "ending.h"
#include "examclock.h"
#include "globalwindows.h"
#include "messagebox.h"
#include "qengine.h"
#include "statistik.h"
#include "textconversion.h"
#include "uregistry.h"
#include "unav.h"
#include "umeteo.h"

#include <QCloseEvent>
#include <QCoreApplication>

#include <array>

using namespace riredudod;

namespace {

const QString SolutionSuffix = QStringLiteral(" ist die richtige Antwort !");

// The subject buttons in SubjectIndex order.
std::array<QRadioButton*, SubjectCount> SubjectButtons(const Ui::TRiredudod& form)
{
    return {form.Flugfunk,     form.Technik,   form.Pyrotechnik, form.Navigation, form.NavAufgabe,
            form.Meteorologie, form.Luftrecht, form.Verhalten,   form.Leistung};
}

} // namespace

void TRiredudod::ConnectUnitControl()
{
    connect(ui->GO, &QPushButton::clicked, this, &TRiredudod::GOClick);
    connect(ui->next, &QPushButton::clicked, this, &TRiredudod::nextClick);
    connect(ui->TNEXT1, &QAction::triggered, this, &TRiredudod::nextClick);
    connect(ui->BBack, &QPushButton::clicked, this, &TRiredudod::BBackClick);
    connect(ui->TBACK1, &QAction::triggered, this, &TRiredudod::BBackClick);
    connect(ui->BLoesung, &QPushButton::clicked, this, &TRiredudod::BLoesungClick);
    connect(ui->BRetry, &QPushButton::clicked, this, &TRiredudod::BRetryClick);
    connect(ui->BAddRerty, &QPushButton::clicked, this, &TRiredudod::BAddRertyClick);
    connect(&timer, &QTimer::timeout, this, &TRiredudod::timerTimer);
    connect(&NextQTimer, &QTimer::timeout, this, &TRiredudod::nextQTimerEvent);
    // Checking a subject from code changes the subject as a click does; the radio being
    // unchecked has nothing to say.
    const auto radios = SubjectButtons(*ui);
    for (const SubjectInfo& subject : Subjects()) {
        QRadioButton* radio = radios[subject.id];
        radio->setText(QString::fromUtf8(subject.caption));
        connect(radio, &QRadioButton::toggled, this, [this](bool checked) {
            if (checked)
                TopicBoxClick();
        });
    }
}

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

// The move and the question it brings up, without the commit that a subject change has
// already made. An exam shows no solutions, whatever the hidden marking option holds.
void TRiredudod::ShowNextQuestion(int32_t step)
{
    ShowQuestion(engine->GetQuestion(step));
    if (MarkAllSolutions && !IsExamMode(Mode))
        BLoesungClick();
}

void TRiredudod::StepQuestion(int32_t step)
{
    NextQTimer.stop();
    SteppedBack = false;
    CommitAnswer();
    ShowNextQuestion(step);
}

void TRiredudod::StepBack()
{
    NextQTimer.stop();
    // Keeps the re-tick of the stored answer from arming the automatic next question.
    SteppedBack = true;
    CommitAnswer();
    ShowNextQuestion(-1);
}

void TRiredudod::nextClick()
{
    if (KeyboardHint) {
        KeyboardHint = false;
        MessageBox(KeyboardHintText(), QString::fromLatin1(HintCaption), MessageButtons::Ok, MessageIcon::None, this);
        settings->WriteValue(ValueHint, HintOff);
    }
    if (unitRunning)
        StepQuestion(+1);
}

void TRiredudod::BBackClick()
{
    if (unitRunning)
        StepBack();
}

void TRiredudod::nextQTimerEvent()
{
    // A tick taken back since the timer was armed may leave half a reply, which is not cut.
    if (unitRunning && WholeReplyTicked())
        StepQuestion(+1);
    // Cancels an arming by the question just shown, so one tick makes one step.
    NextQTimer.stop();
}

void TRiredudod::BLoesungClick()
{
    if (!unitRunning)
        return;
    // A solution already shown is not counted twice.
    if (ui->loesung->text().contains(SolutionSuffix))
        return;
    ui->loesung->setText(AnswerCodeToText(engine->GetSolutionCode(true)) + SolutionSuffix);
    PaintAnswerCode(engine->GetSolutionCode(false), SolutionColour);
    UpdateCounterGrid();
}

void TRiredudod::BRetryClick()
{
    // The answer committed may empty the repeat list; the switch then ends repeat mode.
    CommitAnswer();
    const QDATA_STRUCT question = engine->SwitchRepeatMode(!RepeatMode);
    RepeatMode = engine->repeatMode;

    ui->LWiederholung->setVisible(RepeatMode);
    ui->BRetry->setText(RepeatMode ? RepeatEndCaption : RepeatCaption);
    ShowQuestion(question);
}

LiveControls TRiredudod::ApplyLiveControls(bool running)
{
    const LiveControls live = ChooseLiveControls(
        {running, Mode, Subject, running && engine && engine->HasRepeatEntries(), ContinuationOffered});
    for (QWidget* control : std::initializer_list<QWidget*>{ui->next, ui->BBack, ui->QBox, ui->ABox})
        control->setEnabled(live.stepping);
    ui->BAddRerty->setEnabled(live.addToRepeat);
    ui->BRetry->setEnabled(live.repeatMode);
    for (QAction* item : {ui->Prfung1, ui->Reihenfolge1, ui->Zufall1})
        item->setEnabled(live.modeItems);
    ui->LearnContinue->setEnabled(live.continueItem);
    ui->Pyrotechnik->setEnabled(live.pyrotechnik);
    ui->AwD->setEnabled(live.answerD);
    ui->PExamTime->setVisible(!live.learningView);
    for (QWidget* learning : std::initializer_list<QWidget*>{ui->LernGrid, ui->NoMark, ui->MarkAllRightAnswers,
                                                             ui->MarkCurrAnswer, ui->BLoesung, ui->LModus})
        learning->setVisible(live.learningView);
    return live;
}

// The repeat button follows the current subject's repeat list; without entries repeat mode ends.
void TRiredudod::UpdateRepeatButton()
{
    if (!ApplyLiveControls(unitRunning).repeatMode) {
        ui->BRetry->setText(RepeatCaption);
        RepeatMode = false;
        ui->LWiederholung->hide();
    }
}

void TRiredudod::BAddRertyClick()
{
    if (engine->AddCurrentToRepeat())
        ApplyLiveControls(unitRunning);
}

void TRiredudod::GOClick()
{
    if (unitRunning)
        StopUnitClick();
    else
        StartUnitClick();
}

void TRiredudod::StartUnitClick()
{
    ui->LWiederholung->hide();
    ResetLearnView();
    ui->GO->setText(StopCaption);
    unitRunning = true;

    if (IsExamMode(Mode)) {
        timer.start();
        // An exam always begins with Flugfunk.
        ui->Flugfunk->setChecked(true);
    }
    if (ShowsNavigationTask(Subject, ToUtf8(catalogue)) && FNav)
        FNav->show();

    engine->StartUnit(Mode, Subject);
    // After the start, so a continued unit offers its restored repeat list at once.
    ApplyLiveControls(true);
    StepQuestion(+1);
}

void TRiredudod::StopUnitClick()
{
    ui->LWiederholung->hide();
    // The pending answer is committed; the next question is not brought up, so the stop
    // neither counts a solution look-up nor arms the automatic next question.
    NextQTimer.stop();
    SteppedBack = false;
    CommitAnswer();

    // Every stop offers continuing again, as it offers the other modes.
    ContinuationOffered = true;
    ResetLearnView();
    RepeatMode = false;
    if (FMeteo)
        FMeteo->hide();
    ui->FrageCount->setText(QStringLiteral("0"));
    ui->LTime->setText(QString::fromStdString(ExamStartText()));
    unitRunning = false;

    StoreFinishedUnit(true);
    // An exam always returns to catalogue order.
    if (IsExamMode(Mode))
        Reihenfolge1Click();
    // Unticking the boxes above, while the unit still ran, ticked the answer just committed
    // again as a stored one; with the unit reset nothing is stored any more.
    UncheckOtherAnswers(QString());
    ClearQuestionFields();
    Lernkurve1Click();

    // "cnt" loads the continuation file just written, so the next unit continues this one.
    RestoreModeFromSetting();
    ui->GO->setText(Mode == ModeContinueUnit ? ContinueUnitCaption : NewUnitCaption);

    RefreshAnswerMarks();
    if (FMeteo)
        FMeteo->hide();
    ui->BMotoNavAnlagen->hide();
    if (FNav)
        FNav->hide();
}

void TRiredudod::StoreFinishedUnit(bool showResult)
{
    const bool exam = IsExamMode(Mode);
    engine->AppendHistory(ToUtf8(ProfileFile()), ToUtf8(TodayText()));
    // The statistics window reads the unit's answers from the engine, so before the reset.
    if (showResult && FPStatistik) {
        if (exam)
            FPStatistik->ShowExamResult();
        else
            FPStatistik->ShowLearningUnitResult();
    }
    if (!exam)
        engine->SaveProgress(ToUtf8(ProfileFile()), UnitOrder);
    engine->ResetUnit();
}

void TRiredudod::timerTimer()
{
    // The stop sets the clock back, and this tick goes on from there.
    if (ExamTimeUp(ExamHours, ExamMinutes, ExamSeconds))
        GOClick();
    CountDownOneSecond(ExamHours, ExamMinutes, ExamSeconds);
    ui->LTime->setText(QString::fromStdString(ExamTimeText(ExamHours, ExamMinutes, ExamSeconds)));
}

void TRiredudod::TopicBoxClick()
{
    const int32_t previous = Subject;
    const auto radios = SubjectButtons(*ui);
    for (int32_t s = 0; s < SubjectCount; ++s) {
        if (radios[s]->isChecked())
            Subject = s;
    }
    if (Subject == previous)
        return;

    ui->LWiederholung->hide();
    if (catalogue == QLatin1String(CatalogueParamotor) && Subject == Luftrecht && MultiAnswerHint) {
        MessageBox(QStringLiteral("In diesem Fach sind Mehrfachantworten möglich!"), QStringLiteral("Hinweis!"),
                   MessageButtons::Ok, MessageIcon::None, this);
        MultiAnswerHint = false;
    }
    if (!unitRunning) {
        ApplyLiveControls(false);
        return;
    }

    // The pending answer belongs to the subject being left.
    CommitAnswer();
    engine->SelectSubject(Subject);
    RepeatMode = false;
    ui->BRetry->setText(RepeatCaption);
    ApplyLiveControls(true);
    if (ShowsNavigationTask(Subject, ToUtf8(catalogue))) {
        if (FNav)
            FNav->show();
    } else if (FNav && FNav->isVisible()) {
        FNav->hide();
    }

    NextQTimer.stop();
    SteppedBack = false;
    ShowNextQuestion(+1);
}

void TRiredudod::FormClose()
{
    if (unitRunning) {
        // No tick may stop or step the unit while the question is open. Either answer
        // closes the window, so the timers stay off.
        timer.stop();
        NextQTimer.stop();
        const MessageAnswer answer =
            MessageBox(QStringLiteral("Sie haben die laufende Lerneinheit noch nicht beendet. Sollen die Ergebnisse "
                                      "vor dem Schließen des Programms gespeichert werden ?"),
                       QString::fromLatin1(HintCaption), MessageButtons::YesNo, MessageIcon::Question, this);
        // A selected answer that was not committed is not recorded, and no result is shown:
        // the program ends.
        if (answer == MessageAnswer::Yes) {
            const int errors = ErrorBoxes();
            StoreFinishedUnit(false);
            saveAtCloseFailed = ErrorBoxes() != errors;
        }
    }

    Timer1.stop();
    timer.stop();
    NextQTimer.stop();
    unitRunning = false;
    engine.reset();
    settings.reset();
}

void TRiredudod::closeEvent(QCloseEvent* event)
{
    FormClose();
    event->accept();
    // The other windows may still be open; closing the main window ends the program.
    QCoreApplication::quit();
}

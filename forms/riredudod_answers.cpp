// The answer area of the main window: the shown question, the ticks, their colours and
// verdict, the marking options and the answer keys.
#include "riredudodmain.h"

#include "ui_riredudodmain.h"

#include "answercode.h"
#include "attachment.h"
#include "constants.h"
#include "examclock.h"
#include "globalwindows.h"
#include "qengine.h"
#include "textconversion.h"
#include "umeteo.h"

#include <QApplication>
#include <QCheckBox>
#include <QPalette>
#include <QRadioButton>
#include <QTableWidget>
#include <QTextEdit>

#include <array>

using namespace riredudod;

namespace {

void SetTextColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Text, colour);
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

void SetFieldBackground(QWidget* field, const QColor& colour)
{
    QPalette palette = field->palette();
    palette.setColor(QPalette::Base, colour);
    field->setPalette(palette);
}

QColor ButtonFace()
{
    return QApplication::palette().color(QPalette::Button);
}

// A mark fills the whole box: the background behind its letter (a button's background role)
// and the inside of its tick square, so that it shows at a glance.
void SetBoxBackground(QCheckBox* box, const QColor& colour)
{
    QPalette palette = box->palette();
    for (QPalette::ColorRole role : {QPalette::Window, QPalette::Button, QPalette::Base})
        palette.setColor(role, colour);
    box->setPalette(palette);
    box->setAutoFillBackground(true);
}

// At rest the box has the button face behind its letter and a plain tick square.
void SetBoxAtRest(QCheckBox* box)
{
    QPalette palette = QApplication::palette(box);
    palette.setColor(QPalette::Window, ButtonFace());
    box->setPalette(palette);
    box->setAutoFillBackground(true);
}

const QColor RestTextColour(Qt::black);
const QColor NoAnswerRestColour(128, 128, 128);

// The answer texts and boxes in their colours without any mark.
void PaintRestMarks(Ui::TRiredudod& ui)
{
    for (QTextEdit* field : {ui.AwAField, ui.AwBField, ui.AwCField, ui.AwDField})
        SetTextColour(field, RestTextColour);
    SetTextColour(ui.AwNOField, NoAnswerRestColour);
    for (QCheckBox* box : {ui.AwA, ui.AwB, ui.AwC, ui.AwD})
        SetBoxAtRest(box);
}

// Counts the window's own ticks for as long as it lives.
class WindowTickScope {
public:
    explicit WindowTickScope(int& ticks) : ticks_(ticks) { ++ticks_; }
    ~WindowTickScope() { --ticks_; }
    WindowTickScope(const WindowTickScope&) = delete;
    WindowTickScope& operator=(const WindowTickScope&) = delete;

private:
    int& ticks_;
};

bool SeveralTicksAllowed(const QEngine* engine, int32_t subject)
{
    if (!engine || subject < 0 || static_cast<std::size_t>(subject) >= engine->data->subjects.size())
        return false;
    return AllowsSeveralTicks(engine->data->subjects[static_cast<std::size_t>(subject)]);
}

} // namespace

void TRiredudod::ConnectAnswerArea()
{
    // The no-answer choice is a fifth choice: it can be unticked again like the boxes.
    ui->AwNO->setAutoExclusive(false);
    for (QAbstractButton* choice : std::initializer_list<QAbstractButton*>{ui->AwA, ui->AwB, ui->AwC, ui->AwD,
                                                                           ui->AwNO})
        connect(choice, &QAbstractButton::toggled, this, [this, choice] { CheckAnswer(choice); });
    for (QRadioButton* radio : {ui->NoMark, ui->MarkCurrAnswer, ui->MarkAllRightAnswers}) {
        connect(radio, &QRadioButton::toggled, this, [this, radio](bool checked) {
            if (checked)
                MarkClick(radio);
        });
    }
    connect(ui->Button1, &QPushButton::clicked, this, [this] { Button1Click(ui->Button1); });
    connect(ui->TA1, &QAction::triggered, this, [this] { TA1Click(ui->TA1); });
    connect(ui->TB1, &QAction::triggered, this, [this] { TB1Click(ui->TB1); });
    connect(ui->TC1, &QAction::triggered, this, [this] { TC1Click(ui->TC1); });
    connect(ui->TD1, &QAction::triggered, this, [this] { TD1Click(ui->TD1); });
    connect(ui->TNO1, &QAction::triggered, this, [this] { TNO1Click(ui->TNO1); });
    connect(ui->LernGrid, &QTableWidget::currentCellChanged, this, [this](int row, int column) {
        if (row < 0)
            return;
        bool canSelect = true;
        LernGridSelectCell(ui->LernGrid, column, row, canSelect);
        if (!canSelect)
            ui->LernGrid->setCurrentItem(nullptr);
    });
}

void TRiredudod::ResetLearnView()
{
    ClearQuestionFields();
    UncheckOtherAnswers(QString());

    // The controls of a unit that does not run; the start makes them live afterwards.
    ApplyLiveControls(false);
    ui->LWiederholung->hide();
    timer.stop();
    ui->BRetry->setText(RepeatCaption);

    const char* labels[] = {"Richtig", "Falsch", "Erfragt", "Gesamt"};
    for (int row = 0; row < 4; ++row) {
        ui->LernGrid->setItem(row, 0, new QTableWidgetItem(QString::fromUtf8(labels[row])));
        ui->LernGrid->setItem(row, 1, new QTableWidgetItem(QStringLiteral("0")));
    }

    ExamHours = ExamStartHours;
    ExamMinutes = ExamStartMinutes;
    ExamSeconds = ExamStartSeconds;

    // The empty area shows no marks of the last question.
    PaintRestMarks(*ui);
}

QString TRiredudod::AnswerCodeToText(int32_t code)
{
    return QString::fromStdString(riredudod::AnswerCodeToText(code));
}

int32_t TRiredudod::GetSelectedAnswerCode() const
{
    return AnswerCodeOfTicks({ui->AwA->isChecked(), ui->AwB->isChecked(), ui->AwC->isChecked(), ui->AwD->isChecked()},
                             ui->AwNO->isChecked());
}

bool TRiredudod::WholeReplyTicked() const
{
    return IsWholeReply(GetSelectedAnswerCode(), SeveralTicksAllowed(engine.get(), Subject));
}

int32_t TRiredudod::StoredAnswer() const
{
    if (!engine || engine->position == -1)
        return 0;
    return engine->GetCurrentEntry().answerCode;
}

void TRiredudod::ClearQuestionFields()
{
    for (QTextEdit* field : {ui->Frage, ui->AwAField, ui->AwBField, ui->AwCField, ui->AwDField})
        field->clear();
    ui->loesung->clear();
}

void TRiredudod::UncheckOtherAnswers(const QString& name)
{
    const std::array<QCheckBox*, 4> boxes = {ui->AwA, ui->AwB, ui->AwC, ui->AwD};
    const std::array<QTextEdit*, 4> fields = {ui->AwAField, ui->AwBField, ui->AwCField, ui->AwDField};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->objectName() == name)
            continue;
        boxes[i]->setChecked(false);
        SetFieldBackground(fields[i], Qt::white);
    }
    // Ticking the no-answer choice unticks the boxes and keeps itself.
    if (ui->AwNO->objectName() != name)
        ui->AwNO->setChecked(false);
}

void TRiredudod::PaintAnswerCode(int32_t code, const QColor& colour)
{
    const std::array<QCheckBox*, 4> boxes = {ui->AwA, ui->AwB, ui->AwC, ui->AwD};
    const std::array<QTextEdit*, 4> fields = {ui->AwAField, ui->AwBField, ui->AwCField, ui->AwDField};
    for (int choice : AnswerCodeChoices(code)) {
        if (choice == 4) {
            SetTextColour(ui->AwNOField, colour);
            // A stored "no answer" comes back ticked as a stored box does.
            if (colour == SelectionColour) {
                const WindowTickScope scope(WindowTicks);
                ui->AwNO->setChecked(true);
            }
            continue;
        }
        SetTextColour(fields[choice], colour);
        if (colour == SelectionColour) {
            SetFieldBackground(fields[choice], SelectionBackground);
            const WindowTickScope scope(WindowTicks);
            boxes[choice]->setChecked(true);
        } else {
            SetBoxBackground(boxes[choice], colour);
        }
    }
}

void TRiredudod::RefreshAnswerMarks()
{
    PaintRestMarks(*ui);
    int32_t code = GetSelectedAnswerCode();
    if (code == 0)
        code = StoredAnswer();
    PaintAnswerCode(code, SelectionColour);
}

void TRiredudod::MarkSolution(int32_t code)
{
    if (IsExamMode(Mode) || !engine)
        return;
    const int32_t solution = engine->GetSolutionCode(false);
    if (MarkAllSolutions) {
        PaintAnswerCode(solution, SolutionColour);
    } else if (MarkGivenAnswer && code != 0) {
        // A right answer ends green; a wrong one keeps red beside the green solution.
        PaintAnswerCode(code, WrongColour);
        PaintAnswerCode(solution, SolutionColour);
    }
}

void TRiredudod::ShowAnswerVerdict(int32_t code)
{
    if (code == 0)
        return;
    // An exam judges nothing on screen, whatever the marking options say.
    if (IsExamMode(Mode) || (!MarkAllSolutions && !MarkGivenAnswer) || !engine) {
        ui->loesung->setText(QStringLiteral("Beantwortet!"));
        return;
    }
    ui->loesung->setText(code == engine->GetSolutionCode(false) ? QStringLiteral("Richtig Beantwortet!")
                                                               : QStringLiteral("Falsch Beantwortet!"));
}

void TRiredudod::UpdateCounterGrid()
{
    if (!engine)
        return;
    const ANALYSE_STRUCT totals = engine->GetSubjectTotals();
    const int32_t values[] = {totals.right, totals.wrong, totals.asked, engine->GetQuota()};
    for (int row = 0; row < 4; ++row)
        ui->LernGrid->setItem(row, 1, new QTableWidgetItem(QString::number(values[row])));
}

void TRiredudod::CommitAnswer()
{
    const int32_t code = GetSelectedAnswerCode();
    if (!unitRunning || code == 0 || !engine)
        return;
    engine->CheckAnswer(code);
    if (IsExamMode(Mode))
        return;
    UpdateRepeatButton();
}

void TRiredudod::CheckAnswer(QObject* Sender)
{
    for (QTextEdit* field : {ui->AwAField, ui->AwBField, ui->AwCField, ui->AwDField})
        SetFieldBackground(field, Qt::white);

    auto* choice = qobject_cast<QAbstractButton*>(Sender);
    const bool isChoice = choice == ui->AwA || choice == ui->AwB || choice == ui->AwC || choice == ui->AwD ||
                          choice == ui->AwNO;
    if (!isChoice || !choice->isChecked()) {
        RefreshAnswerMarks();
        return;
    }

    const bool userTick = WindowTicks == 0;
    // A stored answer is painted whole, so only the user's ticks settle the other choices.
    if (userTick) {
        if (choice == ui->AwNO)
            UncheckOtherAnswers(choice->objectName());
        else if (SeveralTicksAllowed(engine.get(), Subject))
            ui->AwNO->setChecked(false);
        else
            UncheckOtherAnswers(choice->objectName());
    }

    const int32_t code = GetSelectedAnswerCode();
    if (unitRunning && code != 0) {
        // Paints the ticked code navy.
        RefreshAnswerMarks();
        MarkSolution(code);
        ShowAnswerVerdict(code);
        // One tick where several are allowed may be half of a pair; it waits for the rest.
        if (userTick && ui->NextQAtomaticON->isChecked() && !SteppedBack && !RepeatMode && WholeReplyTicked()) {
            NextQTimer.setInterval(1500);
            NextQTimer.start();
        }
    }
    SteppedBack = false;
}

void TRiredudod::ShowQuestion(QDATA_STRUCT q)
{
    UncheckOtherAnswers(QString());
    ClearQuestionFields();
    RefreshAnswerMarks();
    UpdateCounterGrid();
    const int32_t stored = StoredAnswer();
    MarkSolution(stored);
    ShowAnswerVerdict(stored);

    ui->Frage->setPlainText(FromCp1252(TextAfterFirstBlank(q.question)));
    ui->AwAField->setPlainText(FromCp1252(TextAfterFirstBlank(q.answers[0])));
    ui->AwBField->setPlainText(FromCp1252(TextAfterFirstBlank(q.answers[1])));
    ui->AwCField->setPlainText(FromCp1252(TextAfterFirstBlank(q.answers[2])));
    // Pyrotechnik questions have three answers.
    if (Subject != Pyrotechnik)
        ui->AwDField->setPlainText(FromCp1252(TextAfterFirstBlank(q.answers[3])));
    ui->FrageCount->setText(QString::number(q.number));

    // Last, so a picture that cannot be shown leaves everything else in place.
    ShowAttachmentOf(q.question);
}

void TRiredudod::ShowAttachmentOf(const std::string& question)
{
    const AttachmentChoice choice = ChooseAttachment(question, Subject, ToUtf8(catalogue));
    if (choice.navigationButton == AttachmentShow::Hide)
        ui->BMotoNavAnlagen->hide();
    else if (choice.navigationButton == AttachmentShow::Show)
        ui->BMotoNavAnlagen->show();
    if (!FMeteo)
        return;
    if (choice.window == AttachmentShow::Hide) {
        FMeteo->hide();
    } else if (choice.window == AttachmentShow::Show) {
        FMeteo->show();
        FMeteo->ShowAttachment(FromCp1252(choice.picture));
    }
}

void TRiredudod::MarkClick(QObject*)
{
    RefreshAnswerMarks();
    MarkGivenAnswer = ui->MarkCurrAnswer->isChecked();
    MarkAllSolutions = ui->MarkAllRightAnswers->isChecked();
    if (!unitRunning)
        return;
    // The stored answer comes before the ticked selection here.
    int32_t code = StoredAnswer();
    if (code == 0)
        code = GetSelectedAnswerCode();
    MarkSolution(code);
    ShowAnswerVerdict(code);
}

void TRiredudod::Button1Click(QObject*)
{
    ui->MarkAllRightAnswers->setChecked(true);
}

void TRiredudod::LernGridSelectCell(QObject*, int, int, bool& CanSelect)
{
    CanSelect = false;
}

// A key acts as a click on its choice; the marks its tick painted stay. Like the mouse, it
// leaves a disabled choice alone (D in Pyrotechnik, whose questions have three answers).
void TRiredudod::ToggleChoiceByKey(QAbstractButton* choice)
{
    if (unitRunning && choice->isEnabled())
        choice->setChecked(!choice->isChecked());
}

void TRiredudod::TA1Click(QObject*)
{
    ToggleChoiceByKey(ui->AwA);
}

void TRiredudod::TB1Click(QObject*)
{
    ToggleChoiceByKey(ui->AwB);
}

void TRiredudod::TC1Click(QObject*)
{
    ToggleChoiceByKey(ui->AwC);
}

void TRiredudod::TD1Click(QObject*)
{
    ToggleChoiceByKey(ui->AwD);
}

void TRiredudod::TNO1Click(QObject*)
{
    ToggleChoiceByKey(ui->AwNO);
}

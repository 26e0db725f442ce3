#pragma once
#include "examclock.h"
#include "livecontrols.h"
#include "structs.h"

#include <QColor>
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>
#include <string>

class QAbstractButton;
class QAction;
class QEngine;
class QObject;
class RegistryAccess;

namespace Ui {
class TRiredudod;
}

// The main window: start-up, the profile start, the learning modes and the learning view.
class TRiredudod : public QMainWindow {
    Q_OBJECT

public:
    explicit TRiredudod(QWidget* owner = nullptr);
    ~TRiredudod() override;

    // Reached only by the tests (tests/support/riredudodmain_testing.h): the form, timers, state and
    // the handlers they drive.
    struct Testing;

    // What the other windows and the start-up read. The engine and the settings store, in which
    // the profile window records the profile chosen, are null once the window has closed.
    QEngine* Engine() const { return engine.get(); }
    RegistryAccess* Settings() const { return settings.get(); }
    // The catalogue in use, as CatalogueUltralight and its siblings name it.
    const QString& Catalogue() const { return catalogue; }
    // The start folder, and the folder that holds the profiles and the help pages.
    const QString& WorkFolder() const { return workFolder; }
    const QString& DataFolder() const { return dataFolder; }
    bool UnitRunning() const { return unitRunning; }
    // The unit that the close was asked to save could not be written whole.
    bool SaveAtCloseFailed() const { return saveAtCloseFailed; }
    // The profile file of the loaded profile: DataFolder + "/" + ProfilePath.
    QString ProfileFile() const;

    // The profile window settles the folders when it is made.
    void SetFolders(const QString& work, const QString& data);

    // The start-up timer: the profile start, then the start picture. The start-up holds it
    // while it waits for the first paint or shows a box of its own.
    bool Timer1Active() const { return Timer1.isActive(); }
    void StopTimer1() { Timer1.stop(); }
    void StartTimer1() { Timer1.start(); }

    // The first profile start, once every window exists.
    void StartProfile();
    // The profile window's choice. False, with the profile in use kept, when the file could
    // not be opened or was refused as damaged.
    bool UseProfile(const QString& path);
    // The loaded profile's results in the statistics window, over this window disabled.
    void Lernkurve1Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    // Start-up and profile.
    void Timer1Timer();
    static QString WelcomeText();
    void ShowCatalogue();

    // Learning modes.
    void Reihenfolge1Click();
    void Zufall1Click();
    void LearnContinueClick();
    void Prfung1Click();
    void UpdateModeView();
    // The mode last chosen, from CMOD; "cnt" only while a unit can be continued.
    void RestoreModeFromSetting();
    void CheckOnlyModeItem(QAction* item);

    // Learning unit control (riredudod_unit.cpp): start and stop of a unit or an exam,
    // stepping, the solution, repeat mode, the subject change, the exam clock, the
    // automatic next question and what is saved when the window closes during a unit.
    void ConnectUnitControl();
    void StepQuestion(int32_t step);
    void StepBack();
    void ShowNextQuestion(int32_t step);
    void nextClick();
    void BBackClick();
    void BLoesungClick();
    void BRetryClick();
    void BAddRertyClick();
    void GOClick();
    void StartUnitClick();
    void StopUnitClick();
    // What a finished unit stores: its totals appended to the profile's history, the
    // continuation file unless it was an exam, then the engine's reset. With showResult the
    // statistics window shows the unit's result or the exam's evaluation before the reset.
    void StoreFinishedUnit(bool showResult);
    void timerTimer();
    void nextQTimerEvent();
    void TopicBoxClick();
    void FormClose();
    static QString KeyboardHintText();
    // Sets the controls that the unit's state makes live, the unit taken as running or not.
    riredudod::LiveControls ApplyLiveControls(bool running);
    void UpdateRepeatButton();

    // Menus and options (riredudod_menus.cpp).
    void ConnectMenus();
    void Drucken1Click();
    void Beenden1Click();
    void Info2Click();
    void Hilfe1Click();
    void HintsClick();
    void NextQAtomaticONClick();
    void NextQAtomaticOffClick();
    void AerodyngestULTrike1Click();
    void Motorschirm1Click();
    void Tragschrauber1Click();
    void ULHubschruabert1Click();
    // The catalogue for the next start.
    void ChooseCatalogue(QAction* item);
    void BMotoNavAnlagenClick();
    void NeuesProfil1Click();

    // Captions written by more than one handler.
    static inline const QString NewUnitCaption = QStringLiteral("Neue Lerneinheit Starten");
    static inline const QString ContinueUnitCaption = QStringLiteral("Lerneinheit Fortsetzen");
    static inline const QString ExamCaption = QStringLiteral("Prüfung Starten");
    static inline const QString StopCaption = QStringLiteral("Stop !");
    static inline const QString OrderLabel = QStringLiteral("- Reihenfolge -");
    static inline const QString RandomOrderLabel = QStringLiteral("-Zufallsmodus-");
    static inline const QString RepeatCaption = QStringLiteral("Wiederhol - Modus !");
    static inline const QString RepeatEndCaption = QStringLiteral("Wiederholen Beenden");

    // ---- Answer area (riredudod_answers.cpp) ----
    // Colours of the answer fields and boxes.
    static inline const QColor SelectionColour{0, 0, 128};       // text of a ticked choice
    static inline const QColor SelectionBackground{255, 251, 240}; // field of a ticked choice
    static inline const QColor SolutionColour{0, 128, 0};
    static inline const QColor WrongColour{255, 0, 0};

    void ConnectAnswerArea();
    void ResetLearnView();
    // "A" ... "D", "Keine Antwort", "A & B" ...; empty for codes without a text.
    static QString AnswerCodeToText(int32_t code);
    int32_t GetSelectedAnswerCode() const;
    void ClearQuestionFields();
    // Unticks every choice but the one of that component name; an empty name clears all.
    void UncheckOtherAnswers(const QString& name);
    void MarkSolution(int32_t code);
    void ShowAnswerVerdict(int32_t code);
    void RefreshAnswerMarks();
    void PaintAnswerCode(int32_t code, const QColor& colour);
    void ShowQuestion(QDATA_STRUCT q);
    void ShowAttachmentOf(const std::string& question);
    void UpdateCounterGrid();
    // Hands the ticked choices to the engine; every move calls it before the position changes.
    void CommitAnswer();
    void CheckAnswer(QObject* Sender);
    void MarkClick(QObject* Sender = nullptr);
    void Button1Click(QObject* Sender = nullptr);
    void LernGridSelectCell(QObject* Sender, int column, int row, bool& CanSelect);
    void ToggleChoiceByKey(QAbstractButton* choice);
    void TA1Click(QObject* Sender = nullptr);
    void TB1Click(QObject* Sender = nullptr);
    void TC1Click(QObject* Sender = nullptr);
    void TD1Click(QObject* Sender = nullptr);
    void TNO1Click(QObject* Sender = nullptr);
    // The answer last committed for the shown position; 0 when none was or no position is current.
    int32_t StoredAnswer() const;
    // Whether the ticks make a whole reply in the current subject, which the automatic next
    // question may follow (one tick where several are allowed is not).
    bool WholeReplyTicked() const;
    // ---- end of answer area ----

    std::unique_ptr<Ui::TRiredudod> ui;
    QTimer Timer1;     // start-up: profile start, then the start picture
    QTimer timer;      // exam clock
    QTimer NextQTimer; // automatic next question

    int32_t ExamHours = riredudod::ExamStartHours;
    int32_t ExamMinutes = riredudod::ExamStartMinutes;
    int32_t ExamSeconds = riredudod::ExamStartSeconds;
    bool ProfileLoaded = false;
    QString ProfilePath; // relative to DataFolder: "profile/" + P + "/" + P + ".pfl"
    int32_t SplashTicks = 4;
    bool SteppedBack = false;
    bool MultiAnswerHint = true; // the multi-answer hint is due, once per run
    bool KeyboardHint = true;
    int32_t Mode = 0;
    int32_t UnitOrder = 0;
    int32_t Subject = 0;
    bool MarkAllSolutions = false;
    bool MarkGivenAnswer = false;
    bool RepeatMode = false;
    // The profile file last refused as damaged by the profile start.
    QString RefusedProfileFile;
    // "Lerneinheit Fortsetzen" is offered: a profile without a continuation file withdraws it,
    // the end of every unit offers it again.
    bool ContinuationOffered = true;
    // Above 0 while the window ticks boxes itself to show a stored answer.
    int WindowTicks = 0;
    bool saveAtCloseFailed = false;

    // Behind the getters above.
    bool unitRunning = false;
    QString catalogue;
    QString workFolder;
    QString dataFolder;
    // Deleted when the window closes (FormClose); declared last, so a window destroyed without
    // being closed deletes the engine and then the settings store before anything else.
    std::unique_ptr<RegistryAccess> settings;
    std::unique_ptr<QEngine> engine;
};

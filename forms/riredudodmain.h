#pragma once
#include <QMainWindow>
#include <QString>
#include <QTimer>

#include <cstdint>
#include <memory>

class QAction;
class QEngine;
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

    // Start-up and profile.
    void StartProfile();
    void UseProfile(const QString& path);
    void Timer1Timer();

    // Learning modes.
    void Reihenfolge1Click();
    void Zufall1Click();
    void LearnContinueClick();
    void Prfung1Click();
    void UpdateModeView();

    void ResetLearnView();
    void Lernkurve1Click();
    void FormClose();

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
    void BMotoNavAnlagenClick();
    void NeuesProfil1Click();

    // The profile file of the loaded profile: DataFolder + "/" + ProfilePath.
    QString ProfileFile() const;
    static QString WelcomeText();

    std::unique_ptr<Ui::TRiredudod> ui;
    QTimer Timer1;     // start-up: profile start, then the start picture
    QTimer timer;      // exam clock
    QTimer NextQTimer; // automatic next question

    int32_t ExamHours = 3;
    int32_t ExamMinutes = 30;
    int32_t ExamSeconds = 1;
    bool ProfileLoaded = false;
    QString ProfilePath; // relative to DataFolder: "profile/" + P + "/" + P + ".pfl"
    int32_t SplashTicks = 4;
    bool SteppedBack = false;
    bool MultiAnswerHint = true;
    bool KeyboardHint = true;
    int32_t Mode = 0;
    int32_t UnitOrder = 0;
    int32_t Subject = 0;
    bool MarkAllSolutions = false;
    bool MarkGivenAnswer = false;
    bool RepeatMode = false;
    bool UnitRunning = false;
    QString Catalogue;
    QString WorkFolder;
    QString DataFolder;
    QEngine* Engine = nullptr;          // owned; deleted by FormClose
    RegistryAccess* Settings = nullptr; // owned; deleted by FormClose

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void CheckOnlyModeItem(QAction* item);
    void ShowCatalogue();
    // Menus and options: the catalogue for the next start.
    void ChooseCatalogue(QAction* item);
};

// The main window's menus and options: view, catalogue, options and help items, and the
// button that opens the paramotor navigation task's attachments.
#include "riredudodmain.h"

#include "ui_riredudodmain.h"

#include "constants.h"
#include "globalwindows.h"
#include "hints.h"
#include "info.h"
#include "messagebox.h"
#include "profile.h"
#include "screen.h"
#include "shell.h"
#include "statistik.h"
#include "uhelp.h"
#include "uprint.h"
#include "uregistry.h"

#include <QAction>
#include <QPushButton>

using namespace riredudod;

namespace {

struct CatalogueChoice {
    // A pointer to a member of the form class, so the table can stay constant and is read against
    // the live ui object each time ChooseCatalogue runs.
    QAction* Ui::TRiredudod::*item;
    const char* id;
    // The message ChooseCatalogue shows after a click, unless this choice is the loaded catalogue;
    // it asks for a restart because the new catalogue loads only at the next start.
    const char* message; // shown when the choice differs from the loaded catalogue
};

// ChooseCatalogue searches this table for the clicked action; an action not listed here changes
// nothing and writes no setting.
const CatalogueChoice CatalogueChoices[] = {
    {&Ui::TRiredudod::AerodyngestULTrike1, CatalogueUltralight,
     "Der Fragenkatalog für UL-Flugzeuge und Trikes wird beim nächsten Start des Programms geladen."},
    {&Ui::TRiredudod::Motorschirm1, CatalogueParamotor,
     "Der Fragenkatalog für Motorschirm wird beim nächsten Start des Programms geladen."},
    {&Ui::TRiredudod::Tragschrauber1, CatalogueGyroplane,
     "Der Fragenkatalog für Tragschrauber (Gyrocopter) wird beim nächsten Start des Programms geladen."},
    {&Ui::TRiredudod::ULHubschruabert1, CatalogueHelicopter,
     "Der Fragenkatalog für UL-Hubschrauber wird beim nächsten Start des Programms geladen."},
};

// A window that is already open comes to the front, as a user who asks for it expects.
void ShowWindow(QWidget* window)
{
    // With a null window nothing happens, so a menu item whose window does not exist does nothing.
    if (!window)
        return;
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void TRiredudod::ConnectMenus()
{
    connect(ui->Drucken1, &QAction::triggered, this, &TRiredudod::Drucken1Click);
    connect(ui->Beenden1, &QAction::triggered, this, &TRiredudod::Beenden1Click);
    connect(ui->Info2, &QAction::triggered, this, &TRiredudod::Info2Click);
    connect(ui->Hilfe1, &QAction::triggered, this, &TRiredudod::Hilfe1Click);
    connect(ui->Hints, &QAction::triggered, this, &TRiredudod::HintsClick);
    connect(ui->NextQAtomaticON, &QAction::triggered, this, &TRiredudod::NextQAtomaticONClick);
    connect(ui->NextQAtomaticOff, &QAction::triggered, this, &TRiredudod::NextQAtomaticOffClick);
    connect(ui->AerodyngestULTrike1, &QAction::triggered, this, &TRiredudod::AerodyngestULTrike1Click);
    connect(ui->Motorschirm1, &QAction::triggered, this, &TRiredudod::Motorschirm1Click);
    connect(ui->Tragschrauber1, &QAction::triggered, this, &TRiredudod::Tragschrauber1Click);
    connect(ui->ULHubschruabert1, &QAction::triggered, this, &TRiredudod::ULHubschruabert1Click);
    connect(ui->BMotoNavAnlagen, &QPushButton::clicked, this, &TRiredudod::BMotoNavAnlagenClick);
}

void TRiredudod::Drucken1Click()
{
    ShowWindow(FPrint);
}

void TRiredudod::Beenden1Click()
{
    // The close handler deals with a running unit; closing the main window ends the program.
    close();
}

void TRiredudod::Info2Click()
{
    if (!FInfo)
        return;
    ShowWindow(FInfo);
    // Placed after it is shown, 10 pixels right of and 50 pixels below the main window's top-left
    // corner.
    PlaceWindow(FInfo, pos() + QPoint(10, 50));
}

void TRiredudod::Hilfe1Click()
{
    // Each opening starts again at the first page.
    if (FHelp)
        FHelp->ShowHelpPage(QStringLiteral("/hilfe/hilfe.htm"));
    // ShowWindow copes with a null FHelp, which the page call above guards against separately.
    ShowWindow(FHelp);
}

void TRiredudod::HintsClick()
{
    // Every window takes the main window's new state rather than toggling its own, so they stay in
    // step: if the main window had hints off, all of them are switched on.
    const bool on = !ShowHint(this);
    SetShowHint(this, on);
    // A window not created yet is skipped.
    for (QWidget* window : std::initializer_list<QWidget*>{FProfile, FPrint, FPStatistik}) {
        if (window)
            SetShowHint(window, on);
    }
    ui->Hints->setChecked(on);
}

void TRiredudod::NextQAtomaticONClick()
{
    // The constructor reads this value at the next start and ticks the matching item again.
    settings->WriteValue(ValueAuto, AutoOn);
    // The two items are set by hand, so exactly one of them is ticked whichever is clicked.
    ui->NextQAtomaticON->setChecked(true);
    ui->NextQAtomaticOff->setChecked(false);
}

void TRiredudod::NextQAtomaticOffClick()
{
    settings->WriteValue(ValueAuto, AutoOff);
    ui->NextQAtomaticON->setChecked(false);
    ui->NextQAtomaticOff->setChecked(true);
}

void TRiredudod::AerodyngestULTrike1Click()
{
    ChooseCatalogue(ui->AerodyngestULTrike1);
}

void TRiredudod::Motorschirm1Click()
{
    ChooseCatalogue(ui->Motorschirm1);
}

void TRiredudod::Tragschrauber1Click()
{
    ChooseCatalogue(ui->Tragschrauber1);
}

void TRiredudod::ULHubschruabert1Click()
{
    ChooseCatalogue(ui->ULHubschruabert1);
}

// The loaded catalogue stays for the whole run; the choice is read at the next start.
void TRiredudod::ChooseCatalogue(QAction* item)
{
    const CatalogueChoice* chosen = nullptr;
    for (const CatalogueChoice& choice : CatalogueChoices) {
        // The comparison uses the action pointers; the listed items are distinct actions, so at
        // most one row matches.
        if (ui.get()->*choice.item == item)
            chosen = &choice;
    }
    if (!chosen)
        return;
    // The setting is written and the ticks are redrawn even when the catalogue is already chosen,
    // so exactly one catalogue item stays ticked.
    settings->WriteValue(ValueCatalogue, chosen->id);
    for (const CatalogueChoice& choice : CatalogueChoices)
        (ui.get()->*choice.item)->setChecked(&choice == chosen);
    // Going back to the loaded catalogue only resets the ticks and shows no restart message.
    if (catalogue == QLatin1String(chosen->id))
        return;
    QString text = QString::fromUtf8(chosen->message);
    // A run that keeps its settings in memory cannot hand the choice to the next start.
    if (settings->KeepsInMemory())
        text += QStringLiteral(" Da die Einstellungen in diesem Lauf nicht gespeichert werden können, gilt das "
                               "diesmal jedoch nicht: Beim nächsten Start wird wieder der bisherige Katalog geladen.");
    MessageBox(text, QStringLiteral("Bitte starten Sie das Programm erneut!"), MessageButtons::Ok, MessageIcon::None,
               this);
}

void TRiredudod::BMotoNavAnlagenClick()
{
    // The folder is the work folder with /Anlagen/Motorschirm appended, so it depends on
    // SetFolders having set workFolder.
    const QString folder = workFolder + QStringLiteral("/Anlagen/Motorschirm");
    // The folder is captured by value, and the error box names the full path so the user can find
    // the attachments on their own.
    OpenPath(folder, this, [this, folder] {
        MessageBox(QStringLiteral("Der Ordner /Anlagen/Motorschirm konnte nicht geöffnet werden!\n"
                                  "Sie finden die Anlagen an folgendem Ort auf Ihrem Computer:\n\n") +
                       folder,
                   QString::fromUtf8(OpenFolderCaption), MessageButtons::Ok, MessageIcon::Error, this);
    });
}

void TRiredudod::NeuesProfil1Click()
{
    ShowWindow(FProfile);
}

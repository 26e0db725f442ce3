#include "riredudodmain.h"

#include "ui_riredudodmain.h"

#include "catalogue.h"
#include "constants.h"
#include "fileio.h"
#include "globalwindows.h"
#include "hints.h"
#include "platform.h"
#include "profile.h"
#include "profilename.h"
#include "qengine.h"
#include "rawpicture.h"
#include "screen.h"
#include "shell.h"
#include "statistik.h"
#include "textconversion.h"
#include "uregistry.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeySequence>
#include <QLayout>
#include <QPixmap>
#include <QScreen>
#include <QShortcut>

using namespace riredudod;

namespace {

QString Setting(RegistryAccess& settings, const char* name)
{
    return FromUtf8(settings.ReadValue(name));
}

} // namespace

TRiredudod::TRiredudod(QWidget* owner) : QMainWindow(owner), ui(std::make_unique<Ui::TRiredudod>())
{
    // The window comes up idle, over the catalogue the settings name and under the start
    // picture; the profile is looked for once every other window exists (StartProfile).
    ui->setupUi(this);
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    Timer1.setInterval(500);
    timer.setInterval(1000);
    NextQTimer.setInterval(1500);
    connect(&Timer1, &QTimer::timeout, this, &TRiredudod::Timer1Timer);
    connect(ui->Reihenfolge1, &QAction::triggered, this, &TRiredudod::Reihenfolge1Click);
    connect(ui->Zufall1, &QAction::triggered, this, &TRiredudod::Zufall1Click);
    connect(ui->LearnContinue, &QAction::triggered, this, &TRiredudod::LearnContinueClick);
    connect(ui->Prfung1, &QAction::triggered, this, &TRiredudod::Prfung1Click);
    connect(ui->Lernkurve1, &QAction::triggered, this, &TRiredudod::Lernkurve1Click);
    ConnectAnswerArea();
    ConnectMenus();
    ConnectUnitControl();

    // The keyboard items act although their menu is never shown.
    ui->TEMP1->menuAction()->setVisible(false);
    addActions(ui->TEMP1->actions());
    const std::pair<QMenu*, QKeySequence> menuKeys[] = {
        {ui->Datei1, QKeySequence(Qt::CTRL | Qt::Key_D)},
        {ui->Optionen1, QKeySequence(Qt::CTRL | Qt::Key_O)},
        {ui->Info1, QKeySequence(Qt::CTRL | Qt::Key_H)},
    };
    for (const auto& [menu, key] : menuKeys) {
        auto* shortcut = new QShortcut(key, this);
        shortcut->setObjectName(menu->objectName() + QStringLiteral("Shortcut"));
        QMenu* target = menu;
        connect(shortcut, &QShortcut::activated, this,
                [this, target] { ui->MainMenu1->setActiveAction(target->menuAction()); });
    }
    int separator = 0;
    const char* separatorNames[] = {"N1", "N3", "N4"};
    for (QMenu* menu : {ui->Datei1, ui->Optionen1}) {
        for (QAction* action : menu->actions()) {
            if (action->isSeparator() && separator < 3)
                action->setObjectName(QString::fromLatin1(separatorNames[separator++]));
        }
    }
    // The caption label beside FrageCount is called QLabel, which no C++ member can be.
    ui->QLabelCaption->setObjectName(QStringLiteral("QLabel"));
    // The four counter rows share the grid's height, whatever row height the style asks for
    // on a scaled screen.
    ui->LernGrid->verticalHeader()->setMinimumSectionSize(1);
    ui->LernGrid->verticalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->IStart->setPixmap(RawPicture(QStringLiteral(":/pictures/start.rgb")));
    ui->Panel2->raise();

    ScaleForScreen(this);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    settings = std::make_unique<RegistryAccess>(RegistryKey);
    engine = std::make_unique<QEngine>();

    // The data folder exists only when it was installed; the profile window falls back to the
    // start folder otherwise.
    dataFolder = InstalledDataFolder();

    ResetLearnView();

    // Every subject and every view item is available; the mode starts at catalogue order.
    ui->TopicBox->setEnabled(true);
    for (QRadioButton* radio : ui->TopicBox->findChildren<QRadioButton*>())
        radio->setEnabled(true);
    ui->Flugfunk->setChecked(true);
    for (QAction* item : {ui->Lernkurve1, ui->Drucken1})
        item->setEnabled(true);
    CheckOnlyModeItem(ui->Reihenfolge1);
    ui->BMotoNavAnlagen->hide();

    // An unknown catalogue id loads "dtul"; the setting keeps its text. STYLE is read, and
    // created when missing, but changes nothing.
    catalogue = QString::fromLatin1(CatalogueUltralight);
    Setting(*settings, ValueStyle);
    const QString kat = Setting(*settings, ValueCatalogue);
    if (IsCatalogueId(ToUtf8(kat)))
        catalogue = kat;

    if (Setting(*settings, ValueAuto) == QLatin1String(AutoOn)) {
        ui->NextQAtomaticON->setChecked(true);
        ui->NextQAtomaticOff->setChecked(false);
    }

    if (Setting(*settings, ValueHint) == QLatin1String(HintOff))
        KeyboardHint = false;

    ShowCatalogue();

    // Hints stay on while the keyboard hint is still to be shown.
    SetShowHint(this, KeyboardHint);

    engine->LoadCatalogue(ToUtf8(catalogue));

    Timer1.start();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        adjustSize();
        const QRect area = CurrentPlatform().AvailableScreenArea(screen->geometry().center());
        PlaceWindow(this, area.center() - rect().center());
    }
    // The form is visible when created, so the start picture shows before the first box.
    show();
}

TRiredudod::~TRiredudod() = default;

void TRiredudod::SetFolders(const QString& work, const QString& data)
{
    workFolder = work;
    dataFolder = data;
}

QString TRiredudod::ProfileFile() const
{
    return dataFolder + QLatin1Char('/') + ProfilePath;
}

QString TRiredudod::WelcomeText()
{
    return QStringLiteral(
        "Herzlich Willkommen beim Riredudod Lernprogramm mit den offiziellen Prüfungsfragen vom VFAK zur "
        "Vorbereitung auf die SPL Theorieprüfung.\n"
        "\n"
        "Beim ersten Start des Programms wird ein Profil erstellt in dem später Ihr Lernverlauf gespeichert wird.\n"
        "\n"
        "Aktiviert ist der Fragenkatalog für UL-Flugzeuge und Trikes. Im Programm können Sie über den Menüpunkt "
        "\"Fragenkatalog\" jederzeit einen der folgenden vier Fragenkataloge für Ihre UL-Geräteklasse bzw. "
        "SPL-Lizenz auswählen:\n"
        "\n"
        "    Fragenkatalog 1 für aerodynamisch gesteuerte UL-Flugzeuge & Trikes\n"
        "    Fragenkatalog 2 für Motorschirm & Motorschirm-Trike\n"
        "    Fragenkatalog 3 für Tragschrauber (Gyrocopter)\n"
        "    Fragenkatalog 4 für UL-Hubschrauber\n"
        "\n"
        "Wir wünschen Ihnen viel Erfolg beim Lernen und alles Gute für die Prüfung!");
}

void TRiredudod::ShowCatalogue()
{
    const CatalogueInfo& view = CatalogueOf(ToUtf8(catalogue));
    ui->AerodyngestULTrike1->setChecked(catalogue == QLatin1String(CatalogueUltralight));
    ui->Tragschrauber1->setChecked(catalogue == QLatin1String(CatalogueGyroplane));
    ui->Motorschirm1->setChecked(catalogue == QLatin1String(CatalogueParamotor));
    ui->ULHubschruabert1->setChecked(catalogue == QLatin1String(CatalogueHelicopter));
    ui->KatalogLabel->setText(QString::fromLatin1(view.label));
    QPalette palette = ui->KatalogLabel->palette();
    palette.setColor(QPalette::Window, QColor::fromRgb(view.labelColour));
    ui->KatalogLabel->setPalette(palette);
}

void TRiredudod::StartProfile()
{
    // A name the profile window would refuse leads out of the profile folder; it counts as none.
    std::string name = settings->ReadValue(ValueProfile);
    if (!ProfileNameProblem(name).empty())
        name.clear();
    ProfilePath = FromUtf8(RelativeProfileFile(name, ToUtf8(catalogue)));

    // A damaged profile file is refused once; the ticks that follow do not read it again.
    bool loaded = false;
    bool refused = false;
    if (ProfileFile() != RefusedProfileFile && CanOpenForReading(ToUtf8(ProfileFile()))) {
        // No tick may re-enter here while a box about the file is open.
        Timer1.stop();
        loaded = engine->LoadHistory(ToUtf8(ProfileFile())) != HistoryLoad::Damaged;
        Timer1.start();
        refused = !loaded;
        if (refused)
            RefusedProfileFile = ProfileFile();
    }
    if (!loaded) {
        // No tick may re-enter here while the welcome box is open.
        Timer1.stop();
        if (!FProfile || !FProfile->isVisible()) {
            // Right after the damage report the user goes straight to choosing another profile.
            if (!refused)
                MessageBox(WelcomeText(), QStringLiteral("Riredudod Lernprogramm (Version 7.2.8)"),
                           MessageButtons::Ok, MessageIcon::None, this);
            if (FProfile)
                FProfile->show();
        }
        Timer1.start();
        return;
    }

    for (int32_t s = 0; s < static_cast<int32_t>(engine->order.size()); ++s) {
        engine->SelectSubject(s);
        if (FPStatistik)
            FPStatistik->AddQuestionCount(engine->GetQuota());
    }
    ProfileLoaded = true;
    if (FProfile)
        SetShowHint(FProfile, false);
    if (!CanOpenForReading(ContinuationFile(ToUtf8(ProfileFile()))))
        ContinuationOffered = false;

    RestoreModeFromSetting();
}

void TRiredudod::RestoreModeFromSetting()
{
    const QString mode = Setting(*settings, ValueMode);
    if (mode == QLatin1String(ModeRandom))
        Zufall1Click();
    else if (mode == QLatin1String(ModeContinue) && ContinuationOffered)
        LearnContinueClick();
    else
        Reihenfolge1Click();
}

bool TRiredudod::UseProfile(const QString& path)
{
    const QString previous = ProfilePath;
    ProfilePath = path;
    if (engine->LoadHistory(ToUtf8(ProfileFile())) != HistoryLoad::Loaded) {
        // The profile in use stays, and so do the paths its files are written to: the history
        // in memory is still its own, and must not go under another profile's name or folder.
        ProfilePath = previous;
        return false;
    }
    // A profile file written anew since it was refused is found by the next profile start.
    RefusedProfileFile.clear();
    ContinuationOffered = false;
    Reihenfolge1Click();
    return true;
}

void TRiredudod::Timer1Timer()
{
    if (!ProfileLoaded) {
        StartProfile();
        return;
    }
    if (SplashTicks != 0) {
        --SplashTicks;
        return;
    }
    Timer1.stop();
    ui->Panel2->hide();
}

void TRiredudod::CheckOnlyModeItem(QAction* item)
{
    for (QAction* mode : {ui->Reihenfolge1, ui->Zufall1, ui->LearnContinue, ui->Prfung1})
        mode->setChecked(mode == item);
}

void TRiredudod::Reihenfolge1Click()
{
    CheckOnlyModeItem(ui->Reihenfolge1);
    Mode = ModeCatalogueOrder;
    UnitOrder = 0;
    ui->GO->setText(NewUnitCaption);
    settings->WriteValue(ValueMode, ModeSequence);
    ui->LModus->setText(OrderLabel);
    UpdateModeView();
}

void TRiredudod::Zufall1Click()
{
    CheckOnlyModeItem(ui->Zufall1);
    Mode = ModeRandomOrder;
    UnitOrder = 1;
    ui->GO->setText(NewUnitCaption);
    settings->WriteValue(ValueMode, ModeRandom);
    ui->LModus->setText(RandomOrderLabel);
    UpdateModeView();
}

void TRiredudod::LearnContinueClick()
{
    UnitOrder = engine->LoadProgress(ToUtf8(ProfileFile()));
    settings->WriteValue(ValueMode, ModeContinue);
    Mode = ModeContinueUnit;
    ui->GO->setText(ContinueUnitCaption);
    if (UnitOrder == 0)
        ui->LModus->setText(OrderLabel);
    else if (UnitOrder == 1)
        ui->LModus->setText(RandomOrderLabel);
    CheckOnlyModeItem(ui->LearnContinue);
    UpdateModeView();
}

void TRiredudod::Prfung1Click()
{
    CheckOnlyModeItem(ui->Prfung1);
    Mode = ModeExam;
    ui->GO->setText(ExamCaption);
    UpdateModeView();
}

// The exam view or the learning view, with the controls the mode makes live.
void TRiredudod::UpdateModeView()
{
    ApplyLiveControls(unitRunning);
}

void TRiredudod::Lernkurve1Click()
{
    if (!ProfileLoaded || !FPStatistik)
        return;
    FPStatistik->SetHistory(engine->analyse->save);
    FPStatistik->hide();
    FPStatistik->show();
    // Placed once shown, when its layout has given it its size.
    PlaceWindow(FPStatistik, pos());
    setEnabled(false);
}

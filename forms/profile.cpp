#include "profile.h"

#include "ui_profile.h"

#include "catalogue.h"
#include "clock.h"
#include "constants.h"
#include "globalwindows.h"
#include "hints.h"
#include "historyfile.h"
#include "messagebox.h"
#include "profilename.h"
#include "riredudodmain.h"
#include "screen.h"
#include "textconversion.h"
#include "uregistry.h"

#include <QCollator>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLocale>
#include <QPushButton>
#include <QShowEvent>

#include <algorithm>

using namespace riredudod;

namespace {

// A name the window refuses is reported under a caption of its own, without the "!".
const QString NameErrorCaption = QStringLiteral("Fehler");

QString ProfileRoot()
{
    return FRiredudod->DataFolder() + QLatin1Char('/') + QString::fromLatin1(ProfileSubfolder);
}

QString ProfileFileOf(const QString& suffixedName)
{
    return FromUtf8(RelativeProfileFile(ToUtf8(suffixedName)));
}

} // namespace

TFProfile::TFProfile(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::TFProfile>())
{
    ui->setupUi(this);
    MakeSecondaryWindow(this, Qt::WindowStaysOnTopHint);
    ScaleForScreen(this);
    setFixedSize(size());
    SetShowHint(this, true);
    connect(ui->BSave, &QPushButton::clicked, this, &TFProfile::BSaveClick);
    connect(ui->BLoad, &QPushButton::clicked, this, &TFProfile::BLoadClick);
    connect(ui->BCancel, &QPushButton::clicked, this, &TFProfile::BCancelClick);

    // A new profile is dated today unless the user picks another day.
    ui->EDate->setDate(Now().date());

    // The program works in the folder it was started in; without an installed data folder the
    // profiles go there as well.
    const QString work = QDir::currentPath();
    const QString data = FRiredudod->DataFolder();
    FRiredudod->SetFolders(work, QFileInfo(data).isDir() ? data : work);
}

TFProfile::~TFProfile() = default;

void TFProfile::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (event->spontaneous())
        return;
    CentreOnWindowOnce(this, FRiredudod, placed);
    FormShow();
    // The window opens on the page it was closed on: to type a name, or to choose a profile.
    if (ui->PageControl1->currentWidget() == ui->TabSheet2)
        ui->FileListBox->setFocus();
    else
        ui->EName->setFocus();
}

void TFProfile::keyPressEvent(QKeyEvent* event)
{
    // Enter presses the button of the page shown, as a dialog's default button would: it saves
    // on "Neues Profil" and loads on "Profil Laden". A button that has the focus takes Enter
    // for itself, so Enter on "Abbrechen" never creates or loads a profile.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        auto* focused = qobject_cast<QPushButton*>(focusWidget());
        QPushButton* pageButton = ui->PageControl1->currentWidget() == ui->TabSheet2 ? ui->BLoad : ui->BSave;
        (focused ? focused : pageButton)->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TFProfile::FormShow()
{
    ui->DirectoryListBox->clear();
    ui->DirectoryListBox->addItems(
        QDir(ProfileRoot()).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name));
    ui->EDate->setDate(Now().date());

    QStringList names;
    for (int i = 0; i < ui->DirectoryListBox->count(); ++i) {
        const std::optional<std::string> profile = ProfileNameOfFolder(ToUtf8(ui->DirectoryListBox->item(i)->text()));
        if (!profile)
            continue;
        const QString name = FromUtf8(*profile);
        if (!names.contains(name))
            names.append(name);
    }
    // German alphabetical order, so that "Özlem" comes before "Zoe" and "anna" before "Bob".
    QCollator collator(QLocale(QLocale::German, QLocale::Germany));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(names.begin(), names.end(),
                     [&collator](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    ui->FileListBox->clear();
    ui->FileListBox->addItems(names);
}

// A running unit belongs to the profile it started with: its stop writes to the profile in
// use, and loading another one would also turn an exam into a learning unit.
bool TFProfile::RefuseDuringUnit()
{
    if (!FRiredudod || !FRiredudod->UnitRunning())
        return false;
    MessageBox(QStringLiteral("Bitte beenden Sie zuerst die laufende Lerneinheit."), QString::fromLatin1(HintCaption),
               MessageButtons::Ok, MessageIcon::None, this);
    return true;
}

void TFProfile::BSaveClick()
{
    if (RefuseDuringUnit())
        return;
    const QString name = ui->EName->text();
    if (name.isEmpty()) {
        MessageBox(QStringLiteral("Bitte Geben Sie einen Profil-Namen ein !"), NameErrorCaption,
                   MessageButtons::Ok, MessageIcon::None, this);
        return;
    }
    const QString problem = FromUtf8(ProfileNameProblem(ToUtf8(name)));
    if (!problem.isEmpty()) {
        MessageBox(problem, NameErrorCaption, MessageButtons::Ok, MessageIcon::Error, this);
        return;
    }

    // Creating a profile again would empty its history, so the user decides; Enter, pressed
    // by reflex after typing the name, keeps it.
    const auto& suffixes = ProfileCreationSuffixes();
    const bool exists = std::any_of(suffixes.begin(), suffixes.end(), [&](const char* suffix) {
        const QString suffixed = name + QLatin1String(suffix);
        return QFileInfo::exists(FRiredudod->DataFolder() + QLatin1Char('/') + ProfileFileOf(suffixed));
    });
    if (exists &&
        MessageBox(QStringLiteral("Das Profil ") + name +
                       QStringLiteral(" existiert bereits. Soll es überschrieben werden? Der bisherige Lernverlauf "
                                      "geht dabei verloren."),
                   QString::fromLatin1(HintCaption), MessageButtons::YesNo, MessageIcon::Question, this,
                   MessageAnswer::No) != MessageAnswer::Yes)
        return;

    // A fresh installation has no profile folder yet.
    QDir().mkdir(ProfileRoot());
    for (const char* suffix : ProfileCreationSuffixes()) {
        const QString suffixed = name + QLatin1String(suffix);
        QDir().mkdir(ProfileRoot() + suffixed);
        CreateProfileFile(suffixed);
    }
    close();
}

bool TFProfile::CreateProfileFile(const QString& suffixedName)
{
    const QString path = FRiredudod->DataFolder() + QLatin1Char('/') + ProfileFileOf(suffixedName);
    const QString name = ui->EName->text();
    std::string storedName;
    std::string storedDate;
    ToCp1252(name, storedName);
    ToCp1252(ShortDateText(ui->EDate->date()), storedDate);
    if (!WriteNewProfileFile(ToUtf8(path), storedName, storedDate))
        return false;

    FRiredudod->Settings()->WriteValue(ValueProfile, ToUtf8(name));
    if (suffixedName.endsWith(FromUtf8(CatalogueSuffix(ToUtf8(FRiredudod->Catalogue()))))) {
        FRiredudod->UseProfile(ProfileFileOf(suffixedName));
        FRiredudod->Lernkurve1Click();
    }
    return true;
}

void TFProfile::BLoadClick()
{
    const QList<QListWidgetItem*> selected = ui->FileListBox->selectedItems();
    if (selected.isEmpty()) {
        close();
        return;
    }
    if (RefuseDuringUnit())
        return;
    const QString name = selected.first()->text();
    // A profile file that cannot be opened or is damaged has been reported; the profile in use
    // stays and the user may choose another one.
    if (!FRiredudod->UseProfile(FromUtf8(RelativeProfileFile(ToUtf8(name), ToUtf8(FRiredudod->Catalogue())))))
        return;
    FRiredudod->Settings()->WriteValue(ValueProfile, ToUtf8(name));
    FRiredudod->Lernkurve1Click();
    close();
}

void TFProfile::BCancelClick()
{
    close();
    FRiredudod->show();
}

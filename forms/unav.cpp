/*
 * Shows a fixed navigation exercise: the task with its airfields in one field and the flight data
 * in another, both as set German text. The window stays on top and is scaled for the screen before
 * its size is fixed. Each time the program shows it, it centres on the main window and puts the
 * focus on the close button. The attachment button opens the work folder's Navigationsaufgabe
 * folder through the desktop and reports a failure in a box.
 */
#include "unav.h"

#include "ui_unav.h"

#include "globalwindows.h"
#include "messagebox.h"
#include "riredudodmain.h"
#include "screen.h"
#include "shell.h"

#include <QFontMetrics>
#include <QShowEvent>

using namespace riredudod;

TFNav::TFNav(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::TFNav>())
{
    ui->setupUi(this);
    MakeSecondaryWindow(this, Qt::WindowStaysOnTopHint);
    ui->NavQuest->setPlainText(TaskText());
    ui->NavData->setPlainText(FlightDataText());
    // One tab stop past the longest label shows the flight data as two columns.
    const QFontMetrics metrics(ui->NavData->font());
    // The widest label plus four spaces, measured in the field's own font, sets the tab stop, so
    // every value after a tab starts in one column.
    ui->NavData->setTabStopDistance(metrics.horizontalAdvance(QStringLiteral("Kraftstoffverbrauch")) +
                                    metrics.horizontalAdvance(QStringLiteral("    ")));
    ScaleForScreen(this);
    setFixedSize(size());
    connect(ui->BAnlagen, &QPushButton::clicked, this, &TFNav::BAnlagenClick);
    connect(ui->BClose, &QPushButton::clicked, this, &TFNav::BCloseClick);
}

TFNav::~TFNav() = default;

QString TFNav::TaskText()
{
    return QStringLiteral("Planen und berechnen Sie einen Streckenflug an einem Donnerstag.\n"
                          "\n"
                          "\t  Startflugplatz:................EDVI Höxter-Holzminden\n"
                          "\t  1. Zwischenlandung:.....EDVY Porta-Westfalica\n"
                          "\t  2. Zwischenlandung:.....EDXG Melle-Grönegau\n"
                          "\t  3. Zwischenlandung:.....EDLI Bielefeld\n"
                          "\t  Zielflugplatz:..................EDVI Höxter-Holzminden");
}

QString TFNav::FlightDataText()
{
    return QStringLiteral("Wetter und Sichten\tsiehe GAFOR-Bericht\n"
                          "Wind\t230° / 12 kts\n"
                          "LFZ-Typ\tUL\n"
                          "Flughöhe\twechselnd unter Beachtung der Sichtflugregeln und der Luftraumstruktur\n"
                          "Leistungsdaten\tReiseflug Ve (TAS) = 95 km/h\n"
                          "Kraftstoffverbrauch\t9 l/h\n"
                          "Ausfliegbare Kraft-\t40 l\n"
                          "stoffmenge\n"
                          "Deviation\tkeine\n"
                          "Variation\tunabhängig vom Kartenaufdruck 7° West\n"
                          "Hilfsmittel\tNavigationsbesteck, Taschenrechner,\n"
                          "\tanl. Auszüge aus AIP VFR, Fliegertaschenkalender\n"
                          "\tICAO-Karte 1:500 000 (im Original) Blatt Hannover,\n"
                          "\tanl. Auszüge aus dem GAFOR-Bericht");
}

void TFNav::FormShow()
{
    ui->BClose->setFocus();
}

void TFNav::BCloseClick()
{
    close();
}

void TFNav::BAnlagenClick()
{
    const QString folder = (FRiredudod ? FRiredudod->WorkFolder() : QString()) + QStringLiteral("/Navigationsaufgabe");
    // The callback reports the failure, naming the folder that was tried and the PDF inside it;
    // the folder is captured by value for that message.
    OpenPath(folder, this, [this, folder] {
        MessageBox(QStringLiteral("Der Ordner Navigationsaufgabe konnte nicht geöffnet werden!\n") + folder +
                       QStringLiteral("/NavaufgabeAnlagen.pdf"),
                   QString::fromUtf8(OpenFolderCaption), MessageButtons::Ok, MessageIcon::Error, this);
    });
}

void TFNav::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, for example restoring from minimised; only
    // shows that the program asks for re-centre the window and move the focus.
    if (!event->spontaneous()) {
        if (FRiredudod)
            PlaceWindow(this, FRiredudod->geometry().center() - rect().center());
        FormShow();
    }
    QWidget::showEvent(event);
}

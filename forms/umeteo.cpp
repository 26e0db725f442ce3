#include "umeteo.h"

#include "ui_umeteo.h"

#include "constants.h"
#include "globalwindows.h"
#include "messagebox.h"
#include "picturefile.h"
#include "riredudodmain.h"
#include "screen.h"

#include <QEvent>
#include <QPixmap>

using namespace riredudod;

TFMeteo::TFMeteo(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::TFMeteo>())
{
    ui->setupUi(this);
    MakeSecondaryWindow(this, Qt::WindowMinimizeButtonHint);
    // The window comes up beside the question; the answer keys must stay with the main window.
    setAttribute(Qt::WA_ShowWithoutActivating);
    ScaleForScreen(this);
    // A single border: only a new picture changes the size.
    setFixedSize(size());
    wanted = FRiredudod ? FRiredudod->pos() + QPoint(620, 10) : pos();
    PlaceWindow(this, wanted);
    placedAt = pos();
    ui->Image->installEventFilter(this);
}

TFMeteo::~TFMeteo() = default;

bool TFMeteo::ShowAttachment(const QString& name)
{
    const QString workFolder = FRiredudod ? FRiredudod->WorkFolder() : QString();
    const QString path = workFolder + QStringLiteral("/gfx/") + name + QString::fromLatin1(JpegEnding);
    const QImage image = ReadPictureFile(path);
    if (image.isNull()) {
        hide();
        MessageBox(QStringLiteral("Die Anlage ") + path + QStringLiteral(" konnte nicht geladen werden!"),
                   QString::fromLatin1(ErrorCaption), MessageButtons::Ok, MessageIcon::Error, FRiredudod);
        return false;
    }
    ui->Image->setPixmap(QPixmap::fromImage(image));
    ui->Image->resize(image.size());
    ui->IPanel->resize(image.width(), image.height() + 30);
    // The outer size, title bar and borders included, is the picture's width and its height + 30.
    const QSize frame = frameGeometry().size() - geometry().size();
    const QSize client = QSize(image.width(), image.height() + 30) - frame;
    setFixedSize(client.expandedTo(QSize(1, 1)));
    // Placed by the size the picture gives it, moved only as far as staying on the screen needs
    // from where it wants to stand: beside the question, or where the user has moved it to.
    if (pos() != placedAt)
        wanted = pos();
    PlaceWindow(this, wanted);
    placedAt = pos();
    return true;
}

void TFMeteo::ImageClick()
{
    close();
}

bool TFMeteo::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->Image && event->type() == QEvent::MouseButtonRelease)
        ImageClick();
    return QWidget::eventFilter(watched, event);
}

/*
 * Shows local HTML help pages in a fixed-size, stay-on-top window. ShowHelpPage joins the main
 * window's data folder and the page into a file URL and hands it to Navigate. Navigate also
 * receives every clicked link, because the browser's own link following is off. It resolves links
 * against the shown page, sends non-local ones to the platform's opener, and reports an unreadable
 * local file in the window itself.
 */
#include "uhelp.h"

#include "ui_uhelp.h"

#include "fileio.h"
#include "globalwindows.h"
#include "platform.h"
#include "riredudodmain.h"
#include "screen.h"
#include "textconversion.h"

#include <QShowEvent>
#include <QUrl>

using namespace riredudod;

TFHelp::TFHelp(QWidget* owner) : QWidget(owner), ui(std::make_unique<Ui::TFHelp>())
{
    ui->setupUi(this);
    MakeSecondaryWindow(this, Qt::WindowMinimizeButtonHint | Qt::WindowStaysOnTopHint);
    // Help pages are laid out by the browser, so this window is not scaled.
    setFixedSize(size());
    // Links are followed here, so that a missing page is reported and web links leave
    // through the desktop's browser.
    ui->IE->setOpenLinks(false);
    connect(ui->IE, &QTextBrowser::anchorClicked, this, &TFHelp::Navigate);
    connect(ui->Button1, &QPushButton::clicked, this, &TFHelp::Button1Click);
}

TFHelp::~TFHelp() = default;

void TFHelp::ShowHelpPage(const QString& page)
{
    const QString folder = FRiredudod ? FRiredudod->DataFolder() : QString();
    Navigate(QUrl::fromLocalFile(folder + page));
}

void TFHelp::Navigate(const QUrl& link)
{
    // A relative link such as "x.htm" is taken against the page now shown; an absolute URL passes
    // through unchanged.
    const QUrl url = ui->IE->source().resolved(link);
    if (!url.isLocalFile()) {
        CurrentPlatform().OpenUrl(url, {});
        return;
    }
    const QString path = url.toLocalFile();
    if (!CanOpenForReading(ToUtf8(path))) {
        ShowMissingPage(path);
        return;
    }
    ui->IE->setSource(url);
}

void TFHelp::ShowMissingPage(const QString& path)
{
    ui->IE->setHtml(QStringLiteral("<h2>Hilfeseite nicht gefunden</h2><p>Die Datei <b>") + path.toHtmlEscaped() +
                    QStringLiteral("</b> konnte nicht geöffnet werden.</p>"));
}

void TFHelp::Button1Click()
{
    close();
}

void TFHelp::showEvent(QShowEvent* event)
{
    if (FRiredudod && !event->spontaneous())
        PlaceWindow(this, FRiredudod->geometry().center() - rect().center());
    QWidget::showEvent(event);
}

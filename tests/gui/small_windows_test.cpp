// The help, attachment, navigation-task and about windows over the installed demo set.
#include "demo_fixture.h"

#include "fake_opener.h"
#include "globalwindows.h"
#include "info_testing.h"
#include "profile.h"
#include "riredudodmain_testing.h"
#include "statistik.h"
#include "uhelp_testing.h"
#include "umeteo_testing.h"
#include "unav_testing.h"
#include "uprint.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextBrowser>
#include <QTextEdit>

#include <utility>

using namespace testsupport;
using Main = TRiredudod::Testing;
using namespace riredudod;

namespace {

class SmallWindowsTest : public DemoWindowFixture {
protected:
    void SetUp() override
    {
        DemoWindowFixture::SetUp();
        StartWith(CatalogueUltralight);
    }

    static QString HelpText() { return TFHelp::Testing::Form(*FHelp).IE->toPlainText(); }
};

TEST_F(SmallWindowsTest, HelpOpensAtItsFirstPageAndFollowsLinks)
{
    EXPECT_EQ(FHelp->windowTitle(), QStringLiteral("Riredudod Lernprogramm"));
    EXPECT_EQ(FHelp->size(), QSize(802, 548));
    Main::Hilfe1Click(*FRiredudod);
    EXPECT_TRUE(FHelp->isVisible());
    const QUrl start = QUrl::fromLocalFile(dataFolder + QStringLiteral("/hilfe/hilfe.htm"));
    EXPECT_EQ(TFHelp::Testing::Form(*FHelp).IE->source(), start);
    EXPECT_TRUE(HelpText().contains(QStringLiteral("Antworten und Markierungen")));

    emit TFHelp::Testing::Form(*FHelp).IE->anchorClicked(QUrl(QStringLiteral("#tasten")));
    EXPECT_EQ(TFHelp::Testing::Form(*FHelp).IE->source().fragment(), QStringLiteral("tasten"));
    // A web link leaves through the desktop's browser; the page stays.
    emit TFHelp::Testing::Form(*FHelp).IE->anchorClicked(QUrl(QStringLiteral("https://example.org/")));
    ASSERT_EQ(platform.openedUrls.size(), 1u);
    EXPECT_EQ(platform.openedUrls[0], QUrl(QStringLiteral("https://example.org/")));
    EXPECT_EQ(TFHelp::Testing::Form(*FHelp).IE->source().fragment(), QStringLiteral("tasten"));

    // Hidden, the window keeps its page; opening it again starts at the first page.
    QTest::mouseClick(TFHelp::Testing::Form(*FHelp).Button1, Qt::LeftButton);
    EXPECT_FALSE(FHelp->isVisible());
    EXPECT_EQ(TFHelp::Testing::Form(*FHelp).IE->source().fragment(), QStringLiteral("tasten"));
    Main::Hilfe1Click(*FRiredudod);
    EXPECT_EQ(TFHelp::Testing::Form(*FHelp).IE->source(), start);
}

TEST_F(SmallWindowsTest, MissingHelpPageNamesTheFile)
{
    QFile::remove(dataFolder + QStringLiteral("/hilfe/hilfe.htm"));
    Main::Hilfe1Click(*FRiredudod);
    EXPECT_TRUE(FHelp->isVisible());
    EXPECT_TRUE(HelpText().contains(QStringLiteral("Hilfeseite nicht gefunden")));
    EXPECT_TRUE(HelpText().contains(dataFolder + QStringLiteral("/hilfe/hilfe.htm")));
    EXPECT_TRUE(platform.messages.empty());

    // A link to a missing page is reported the same way.
    FHelp->ShowHelpPage(QStringLiteral("/hilfe/andere.htm"));
    EXPECT_TRUE(HelpText().contains(dataFolder + QStringLiteral("/hilfe/andere.htm")));
}

TEST_F(SmallWindowsTest, AttachmentWindowFitsItsPicture)
{
    EXPECT_EQ(FMeteo->windowTitle(), QStringLiteral("Anlagen"));
    EXPECT_EQ(FMeteo->pos(), FRiredudod->pos() + QPoint(620, 10));
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(work + QStringLiteral("/gfx/T4.jpg")));
    FMeteo->show();
    EXPECT_TRUE(FMeteo->ShowAttachment(QStringLiteral("T4")));
    EXPECT_EQ(TFMeteo::Testing::Form(*FMeteo).Image->pixmap().size(), QSize(400, 300));
    EXPECT_EQ(TFMeteo::Testing::Form(*FMeteo).IPanel->size(), QSize(400, 330));
    EXPECT_EQ(FMeteo->frameGeometry().size(), QSize(400, 330));

    // A picture that cannot be read keeps the sizes and hides the window.
    QFile broken(work + QStringLiteral("/gfx/T5.jpg"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a picture");
    broken.close();
    EXPECT_FALSE(FMeteo->ShowAttachment(QStringLiteral("T5")));
    EXPECT_FALSE(FMeteo->isVisible());
    EXPECT_EQ(TFMeteo::Testing::Form(*FMeteo).IPanel->size(), QSize(400, 330));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text,
              QStringLiteral("Die Anlage ") + work + QStringLiteral("/gfx/T5.jpg konnte nicht geladen werden!"));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Fehler!"));
}

TEST_F(SmallWindowsTest, NavigationTaskWindowShowsTheTaskAndTheFlightData)
{
    Ui::TFNav& f = TFNav::Testing::Form(*FNav);
    EXPECT_EQ(FNav->windowTitle(), QStringLiteral("Navigations-Aufgabe"));
    EXPECT_EQ(FNav->size(), QSize(688, 501));
    const QStringList task = f.NavQuest->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(task.size(), 7);
    EXPECT_EQ(task[0], QStringLiteral("Planen und berechnen Sie einen Streckenflug an einem Donnerstag."));
    EXPECT_TRUE(task[1].isEmpty());
    EXPECT_EQ(task[2].trimmed(), QStringLiteral("Startflugplatz:................EDVI Höxter-Holzminden"));
    EXPECT_EQ(task[4].trimmed(), QStringLiteral("2. Zwischenlandung:.....EDXG Melle-Grönegau"));
    EXPECT_EQ(task[6].trimmed(), QStringLiteral("Zielflugplatz:..................EDVI Höxter-Holzminden"));

    const QStringList data = f.NavData->toPlainText().split(QLatin1Char('\n'));
    ASSERT_EQ(data.size(), 14);
    EXPECT_EQ(data[1], QStringLiteral("Wind\t230° / 12 kts"));
    EXPECT_EQ(data[6], QStringLiteral("Ausfliegbare Kraft-\t40 l"));
    EXPECT_EQ(data[7], QStringLiteral("stoffmenge"));
    EXPECT_EQ(data[9], QStringLiteral("Variation\tunabhängig vom Kartenaufdruck 7° West"));
    EXPECT_EQ(data[13], QStringLiteral("\tanl. Auszüge aus dem GAFOR-Bericht"));
    EXPECT_EQ(f.Label1->text(),
              QStringLiteral("Die Anlagen und den GAFOR-Bericht finden Sie im Ordner \"Navigationsaufgabe\""));

    FNav->show();
    EXPECT_EQ(FNav->focusWidget(), f.BClose);
    QTest::mouseClick(f.BClose, Qt::LeftButton);
    EXPECT_FALSE(FNav->isVisible());
}

TEST_F(SmallWindowsTest, NavigationTaskFolderOpensOrIsReported)
{
    QTest::mouseClick(TFNav::Testing::Form(*FNav).BAnlagen, Qt::LeftButton);
    ASSERT_EQ(platform.openedUrls.size(), 1u);
    EXPECT_EQ(platform.openedUrls[0], QUrl::fromLocalFile(FRiredudod->WorkFolder() + QStringLiteral("/Navigationsaufgabe")));
    EXPECT_TRUE(platform.messages.empty());

    platform.openSucceeds = false;
    QTest::mouseClick(TFNav::Testing::Form(*FNav).BAnlagen, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Der Ordner Navigationsaufgabe konnte nicht geöffnet werden!\n") +
                                             FRiredudod->WorkFolder() +
                                             QStringLiteral("/Navigationsaufgabe/NavaufgabeAnlagen.pdf"));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Ordner öffnen"));
    EXPECT_EQ(platform.messages[0].icon, MessageIcon::Error);
}

TEST_F(SmallWindowsTest, NavigationTaskFolderWithoutAnOpenerIsReported)
{
    // A desktop without the opener xdg-open, as this test machine is.
    platform.desktopOpener = true;
    FakeOpener noOpener(std::nullopt);
    ASSERT_TRUE(QDir(FRiredudod->WorkFolder() + QStringLiteral("/Navigationsaufgabe")).exists());
    FNav->show();
    QTest::mouseClick(TFNav::Testing::Form(*FNav).BAnlagen, Qt::LeftButton);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Ordner öffnen"));
    EXPECT_TRUE(platform.messages[0].text.startsWith(
        QStringLiteral("Der Ordner Navigationsaufgabe konnte nicht geöffnet werden!\n") + FRiredudod->WorkFolder()));
}

TEST_F(SmallWindowsTest, AboutBoxShowsItsPicture)
{
    EXPECT_EQ(FInfo->windowTitle(), QStringLiteral("Über das Riredudod Lernprogramm"));
    EXPECT_EQ(FInfo->size(), QSize(758, 498));
    Main::Info2Click(*FRiredudod);
    EXPECT_TRUE(FInfo->isVisible());
    EXPECT_FALSE(TFInfo::Testing::Form(*FInfo).Image1->pixmap().isNull());
    EXPECT_EQ(FInfo->pos(), FRiredudod->pos() + QPoint(10, 50));
}

// Every window that the program places itself keeps to the screen's available area, moved as
// little as that takes from the place the program gives it.
class WindowPlacementTest : public DemoWindowFixture {
protected:
    static bool Inside(const QWidget* window, const QRect& area)
    {
        return area.contains(window->frameGeometry());
    }
};

TEST_F(WindowPlacementTest, AttachmentWindowStaysOnANarrowScreen)
{
    const QRect area(0, 0, 1280, 1024);
    platform.screenArea = area;
    StartWith(CatalogueUltralight);
    ASSERT_TRUE(Inside(FRiredudod, area));
    // Beside the main window it would reach 224 pixels past the right edge.
    ASSERT_GT(FRiredudod->x() + 620 + FMeteo->frameGeometry().width(), area.right());
    EXPECT_EQ(FMeteo->pos(), QPoint(area.right() + 1 - FMeteo->frameGeometry().width(), FRiredudod->y() + 10));

    // A picture that makes the window larger keeps it on the screen as well.
    QImage picture(900, 1100, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    ASSERT_TRUE(picture.save(work + QStringLiteral("/gfx/T6.jpg")));
    FMeteo->move(700, 300);
    FMeteo->show();
    ASSERT_TRUE(FMeteo->ShowAttachment(QStringLiteral("T6")));
    EXPECT_EQ(FMeteo->pos(), QPoint(area.right() + 1 - 900, 0)) << "too tall: its top stays on the screen";
}

// The picture window stands at the main window's Left + 620, Top + 10, moved by its picture's
// size only as far as staying on the screen needs: on a 1280-pixel screen it ends at the right
// edge and covers no more of the main window than that. Moved by hand, it stays where the user
// put it.
TEST_F(WindowPlacementTest, PictureWindowEndsAtTheScreensEdgeAndStaysWhereTheUserPutsIt)
{
    const QRect area(0, 0, 1280, 1024);
    platform.screenArea = area;
    StartWith(CatalogueUltralight);
    const QPoint wanted = FRiredudod->pos() + QPoint(620, 10);
    StartUnit(Meteorologie);
    ASSERT_TRUE(FMeteo->isVisible());
    const QRect first = FMeteo->frameGeometry();
    ASSERT_EQ(first.width(), TFMeteo::Testing::Form(*FMeteo).Image->pixmap().width());
    ASSERT_GT(wanted.x() + first.width(), area.right() + 1) << "beside the main window it would not fit";
    EXPECT_EQ(first.right(), area.right());
    EXPECT_EQ(first.top(), wanted.y());
    const QRect main = FRiredudod->frameGeometry();
    EXPECT_EQ(main.intersected(first).width(), main.right() + 1 - (area.right() + 1 - first.width()));

    // The next picture, of another size, is placed the same way.
    Step(2);
    ASSERT_TRUE(FMeteo->isVisible());
    EXPECT_EQ(FMeteo->frameGeometry().right(), area.right());
    EXPECT_EQ(FMeteo->y(), wanted.y());

    // Moved by hand, it keeps its place at the next picture and after a hidden spell.
    FMeteo->move(150, 400);
    Step(-2);
    ASSERT_TRUE(FMeteo->isVisible());
    EXPECT_EQ(FMeteo->pos(), QPoint(150, 400));
    Step(5); // no attachment
    ASSERT_FALSE(FMeteo->isVisible());
    Step(-5);
    ASSERT_TRUE(FMeteo->isVisible());
    EXPECT_EQ(FMeteo->pos(), QPoint(150, 400));
}

// Where a wide picture made the program move the window, the move was the program's, not the
// user's: a narrower picture after it stands beside the question again.
TEST_F(WindowPlacementTest, PictureWindowGoesBackBesideTheQuestionAfterAWidePicture)
{
    const QRect area(0, 0, 1280, 1024);
    platform.screenArea = area;
    StartWith(CatalogueUltralight);
    const QPoint wanted = FRiredudod->pos() + QPoint(620, 10);
    for (const auto& [name, width] : {std::pair{"Breit", 900}, std::pair{"Schmal", 200}}) {
        QImage picture(width, 300, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        ASSERT_TRUE(picture.save(work + QStringLiteral("/gfx/%1.jpg").arg(QLatin1String(name))));
    }
    ASSERT_GT(wanted.x() + 900, area.right() + 1) << "the wide picture does not fit beside the main window";
    ASSERT_LE(wanted.x() + 200, area.right() + 1) << "the narrow one does";

    FMeteo->show();
    ASSERT_TRUE(FMeteo->ShowAttachment(QStringLiteral("Breit")));
    EXPECT_EQ(FMeteo->pos(), QPoint(area.right() + 1 - 900, wanted.y()));
    ASSERT_TRUE(FMeteo->ShowAttachment(QStringLiteral("Schmal")));
    EXPECT_EQ(FMeteo->pos(), wanted);
}

TEST_F(WindowPlacementTest, WindowsOpenedOverAMainWindowNearTheEdge)
{
    const QRect area(0, 24, 1280, 976);
    platform.screenArea = area;
    StartWith(CatalogueUltralight);
    // The user has dragged the main window partly past the bottom right corner.
    FRiredudod->move(900, 700);

    Main::Info2Click(*FRiredudod);
    Main::Hilfe1Click(*FRiredudod);
    FNav->show();
    FProfile->show();
    Main::Drucken1Click(*FRiredudod);
    FRiredudod->Lernkurve1Click();
    for (QWidget* window : std::initializer_list<QWidget*>{FInfo, FHelp, FNav, FProfile, FPrint, FPStatistik}) {
        EXPECT_TRUE(window->isVisible()) << window->metaObject()->className();
        EXPECT_TRUE(Inside(window, area)) << window->metaObject()->className();
    }
    // The least move: the about box keeps to the main window's left + 10 where that still fits.
    FRiredudod->move(100, 700);
    Main::Info2Click(*FRiredudod);
    EXPECT_EQ(FInfo->pos(), QPoint(110, area.bottom() + 1 - FInfo->frameGeometry().height()));
}

TEST_F(WindowPlacementTest, MainWindowLargerThanTheScreenShowsItsTopLeft)
{
    const QRect area(0, 30, 640, 480);
    platform.screenArea = area;
    StartWith(CatalogueUltralight);
    EXPECT_EQ(FRiredudod->pos(), area.topLeft());
}

} // namespace

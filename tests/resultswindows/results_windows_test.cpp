// The statistics and print windows on their own: what they read of the main window and the
// profile window they show come from a stand-in for the start-up.
#include "catalogue_fixture.h"
#include "constants.h"
#include "mainwindowstate.h"
#include "scripted_platform.h"
#include "statistik_testing.h"
#include "uprint_testing.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Implements MainWindowState with no engine and empty folders. Tests set the catalogue and window
// fields to what each window under test should see.
class StandInMainWindow : public riredudod::MainWindowState {
public:
    QEngine* Engine() const override { return nullptr; }
    QString Catalogue() const override { return catalogue; }
    QString WorkFolder() const override { return QString(); }
    QString ProfileFolder() const override { return QString(); }
    QWidget* Window() const override { return window; }

    // The default is the ultralight catalogue; the print test switches to the gyroplane one.
    QString catalogue = QString::fromLatin1(riredudod::CatalogueUltralight);
    QWidget* window = nullptr;
};

TEST(ResultsWindowsAlone, StatisticsWindowShowsAndHidesTheProfileWindowItIsGivenAndAnnouncesItsClosing)
{
    testsupport::ScriptedPlatform platform;
    StandInMainWindow mainWindow;
    QWidget profile;
    TFPStatistik statistik(&mainWindow);
    // The profile window is handed over before the statistics window is shown.
    statistik.SetProfileWindow(&profile);
    // The spy counts emissions of Closed, which should stay at zero until the window is closed.
    QSignalSpy closed(&statistik, &TFPStatistik::Closed);
    statistik.show();
    // Its legends and marks come with it.
    const Ui::TFPStatistik& form = TFPStatistik::Testing::Form(statistik);
    // The three labels must have pixmaps loaded as soon as the window is shown.
    for (const QLabel* picture : {form.Image1, form.Image2, form.IAll})
        EXPECT_FALSE(picture->pixmap().isNull()) << picture->objectName().toStdString();

    TFPStatistik::Testing::NeuesProfil1Click(statistik);
    EXPECT_TRUE(profile.isVisible());
    // The profile window is placed at the offset (254, 50) from the statistics window's position.
    EXPECT_EQ(profile.frameGeometry().topLeft(), statistik.pos() + QPoint(254, 50));
    EXPECT_EQ(closed.count(), 0);

    // "Schließen" over the curves closes the window and the profile window with it.
    TFPStatistik::Testing::MBeendenClick(statistik);
    EXPECT_FALSE(statistik.isVisible());
    EXPECT_FALSE(profile.isVisible());
    EXPECT_EQ(closed.count(), 1);
}

TEST(ResultsWindowsAlone, PrintWindowHoldsTheMainWindowsCatalogueAndOpensCentredOnIt)
{
    testsupport::ScriptedPlatform platform;
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    // Every subject has 2 questions but Flugfunk has 7. That way the count of 7 can only come from
    // the ticked Flugfunk box.
    std::vector<std::vector<QDATA_STRUCT>> subjects(riredudod::SubjectCount, testsupport::Questions(2));
    subjects[riredudod::Flugfunk] = testsupport::Questions(7);
    testsupport::WriteCatalogue(work.path().toStdString(), riredudod::CatalogueGyroplane, subjects);
    // The catalogue is written into the work folder, and the working directory is switched there
    // for the rest of the test.
    testsupport::ScopedWorkingDirectory cwd(work.path().toStdString());
    QWidget main;
    main.setGeometry(200, 100, 800, 600);
    StandInMainWindow mainWindow;
    mainWindow.catalogue = QString::fromLatin1(riredudod::CatalogueGyroplane);
    mainWindow.window = &main;

    TFPrint print(&mainWindow);
    TFPrint::Testing::Form(print).Flugfunk->setChecked(true);
    EXPECT_EQ(TFPrint::Testing::Form(print).LQCount->text(), QStringLiteral("7"));
    print.show();
    // The print window's centre must land on the centre of the main window's frame.
    EXPECT_EQ(print.frameGeometry().topLeft(), main.frameGeometry().center() - print.rect().center());
}

} // namespace

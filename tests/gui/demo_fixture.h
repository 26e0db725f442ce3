#pragma once
// The window fixture over a copy of the installed demo set: question files, pictures and
// attachment folders in the temporary work folder, help pages in the data folder.
#include "window_fixture.h"

#include "catalogue.h"
#include "qengine.h"
#include "riredudodmain_testing.h"

#include <filesystem>

namespace testsupport {

class DemoWindowFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        namespace fs = std::filesystem;
        const auto options = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
        fs::copy(DEMO_WORK_DIR, work.toStdString(), options);
        fs::copy(DEMO_HELP_DIR, (dataFolder + QStringLiteral("/hilfe")).toStdString(), options);
    }

    // Starts the program with a profile over the given catalogue.
    void StartWith(const std::string& catalogue)
    {
        WriteSetting(riredudod::ValueCatalogue, catalogue);
        WriteSetting(riredudod::ValueProfile, "Max");
        WriteProfile(QString::fromStdString("Max" + riredudod::CatalogueSuffix(catalogue)),
                     ProfileBytes("Max", "01.02.2026"));
        riredudod::StartUp();
        ASSERT_TRUE(TRiredudod::Testing::ProfileLoaded(*FRiredudod));
    }

    // Starts a unit in the engine, as the unit control does, and shows its first question.
    void StartUnit(int32_t subject, int32_t mode = riredudod::ModeCatalogueOrder)
    {
        TRiredudod::Testing::Mode(*FRiredudod) = mode;
        TRiredudod::Testing::Subject(*FRiredudod) = subject;
        TRiredudod::Testing::UnitRunning(*FRiredudod) = true;
        TRiredudod::Testing::Form(*FRiredudod).ABox->setEnabled(true);
        TRiredudod::Testing::Form(*FRiredudod).QBox->setEnabled(true);
        Engine().StartUnit(mode, subject);
        TRiredudod::Testing::ShowQuestion(*FRiredudod, Engine().GetQuestion(1));
    }

    // One move: the ticked answer is committed, then the question `step` away is shown.
    void Step(int32_t step = 1)
    {
        TRiredudod::Testing::NextQTimer(*FRiredudod).stop();
        TRiredudod::Testing::CommitAnswer(*FRiredudod);
        TRiredudod::Testing::ShowQuestion(*FRiredudod, Engine().GetQuestion(step));
    }

    QEngine& Engine() { return *FRiredudod->Engine(); }
};

} // namespace testsupport

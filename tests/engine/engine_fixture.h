#pragma once
// An engine loaded from a catalogue written into a temporary working folder. Question i of
// subject s reads "s/i", so a test can tell which catalogue question it was handed.
#include "catalogue_fixture.h"
#include "qengine.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class EngineTest : public ::testing::Test {
protected:
    static std::string Name(int subject, int index) { return std::to_string(subject) + "/" + std::to_string(index); }

    // Loads nine subjects with these question counts (missing counts give empty subjects).
    void Load(const std::vector<int>& counts)
    {
        std::vector<std::vector<QDATA_STRUCT>> subjects(9);
        for (std::size_t s = 0; s < counts.size() && s < 9; ++s)
            for (int i = 0; i < counts[s]; ++i)
                subjects[s].push_back(testsupport::Question(Name(static_cast<int>(s), i), "A"));
        LoadSubjects(subjects);
    }

    void LoadSubjects(const std::vector<std::vector<QDATA_STRUCT>>& subjects)
    {
        testsupport::WriteCatalogue(folder.Path(), "dtul", subjects);
        engine.LoadCatalogue("dtul");
    }

    // Steps forward until the given position is current (normal mode).
    void GoTo(int position)
    {
        for (int guard = 0; guard <= engine.GetQuota() && engine.position != position; ++guard)
            engine.GetQuestion(+1);
        ASSERT_EQ(engine.position, position);
    }

    QDATA_STRUCT EnterRepeatMode() { return engine.SwitchRepeatMode(true); }
    QDATA_STRUCT LeaveRepeatMode() { return engine.SwitchRepeatMode(false); }

    std::vector<int32_t> RepeatPositions(int subject) const
    {
        std::vector<int32_t> positions;
        for (const RETRY_STRUCT& e : engine.analyse->retry.at(static_cast<std::size_t>(subject)))
            positions.push_back(e.position);
        return positions;
    }

    testsupport::TempFolder folder;
    testsupport::ScopedWorkingDirectory cwd{folder.Path()};
    testsupport::ScopedErrorCapture errors;
    QEngine engine;
};

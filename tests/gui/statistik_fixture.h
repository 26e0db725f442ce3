#pragma once
// The statistics window after start-up with the profile "Anna", over a catalogue large enough
// for a full exam, with the engine driven the way the main window drives it.
#include "window_fixture.h"

#include "globalwindows.h"
#include "profile.h"
#include "qengine.h"
#include "riredudodmain_testing.h"
#include "statistik_testing.h"

#include <QBarSet>
#include <QDir>
#include <QImage>
#include <QTableWidget>

#include <string>
#include <vector>

namespace testsupport {

// Flugfunk holds a question whose key is "-" and one whose key no answer has.
inline const std::vector<int32_t> ExamCounts = {40, 40, 2, 20, 3, 40, 40, 20, 20};

class StatistikFixture : public WindowFixture {
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        std::vector<std::vector<QDATA_STRUCT>> subjects;
        for (int32_t count : ExamCounts)
            subjects.push_back(Questions(count));
        subjects[0][0] = Question("Frage ohne Antwort", "-");
        subjects[0][1] = Question("Frage mit unbekanntem Schluessel", "Z");
        WriteCatalogue(work.toStdString(), riredudod::CatalogueUltralight, subjects);
        WriteMark("1", Qt::green);
        WriteMark("0", Qt::red);
        WriteSetting(riredudod::ValueProfile, "Anna");
        WriteProfile(QStringLiteral("Anna__ul"), ProfileBytes("Anna", "01.03.2026", history));
        riredudod::StartUp();
        ASSERT_TRUE(TRiredudod::Testing::ProfileLoaded(*FRiredudod));
    }

    // Blocks written into the profile before start-up; tests set them in their constructor.
    std::vector<HistoryBlock> history;

    void WriteMark(const char* name, Qt::GlobalColor colour)
    {
        QDir().mkpath(work + QStringLiteral("/gfx"));
        QImage mark(17, 17, QImage::Format_RGB32);
        mark.fill(colour);
        ASSERT_TRUE(mark.save(work + QStringLiteral("/gfx/") + QLatin1String(name) + QStringLiteral(".bmp"), "BMP"));
    }

    Ui::TFPStatistik& Form() { return TFPStatistik::Testing::Form(*FPStatistik); }
    // The curve chart's parts.
    static QLineSeries* SChartFalse() { return TFPStatistik::Testing::SChartFalse(*FPStatistik); }
    static QLineSeries* SChartCorrect() { return TFPStatistik::Testing::SChartCorrect(*FPStatistik); }
    static QLineSeries* SDiff() { return TFPStatistik::Testing::SDiff(*FPStatistik); }
    static QValueAxis* SChartLeftAxis() { return TFPStatistik::Testing::SChartLeftAxis(*FPStatistik); }
    static QValueAxis* SChartBottomAxis() { return TFPStatistik::Testing::SChartBottomAxis(*FPStatistik); }
    QEngine& Engine() { return *FRiredudod->Engine(); }

    // Answers the next positions of a subject: `right` of them right, then `wrong` wrong.
    void Answer(int32_t subject, int32_t right, int32_t wrong, int32_t lookUps = 0)
    {
        Engine().SelectSubject(subject);
        for (int32_t i = 0; i < right + wrong; ++i) {
            Engine().GetQuestion(+1);
            const int32_t solution = Engine().GetSolutionCode(i < lookUps);
            const int32_t code = i < right ? solution : (solution == 2 ? 3 : 2);
            Engine().CheckAnswer(code);
        }
    }

    static QString Cell(const QTableWidget* grid, int row, int column)
    {
        const QTableWidgetItem* item = grid->item(row, column);
        return item ? item->text() : QStringLiteral("<none>");
    }

    // Rows 1 to 5 of a grid column.
    static std::vector<int> Column(const QTableWidget* grid, int column)
    {
        std::vector<int> rows;
        for (int row = 1; row <= 5; ++row)
            rows.push_back(Cell(grid, row, column).toInt());
        return rows;
    }

    // The colour in the middle of a mark.
    static QRgb MarkColour(const QLabel* mark) { return mark->pixmap().toImage().pixel(8, 8) & 0xFFFFFF; }

    // What the main window's stop does at the end of a unit.
    void EndUnit(bool exam)
    {
        Engine().AppendHistory(FRiredudod->ProfileFile().toStdString(), "07.03.2026");
        if (exam)
            FPStatistik->ShowExamResult();
        else
            FPStatistik->ShowLearningUnitResult();
        Engine().ResetUnit();
        FRiredudod->Lernkurve1Click();
    }

    QString ReportFolder() const { return dataFolder + QStringLiteral("/profile/Anna__ul/"); }
};

} // namespace testsupport

#pragma once
#include "structs.h"

#include <QString>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

namespace Ui {
class TFPStatistik;
}

// The statistics window: learning curves and the result of the last unit or exam.
class TFPStatistik : public QWidget {
    Q_OBJECT

public:
    // What the result view shows; the reports follow it, not the main window's mode.
    enum class ResultKind { None, LearningUnit, Exam };

    explicit TFPStatistik(QWidget* owner = nullptr);
    ~TFPStatistik() override;

    void SetHistory(SAVEANALYSE_STRUCT history);
    // Fill the result view from the engine of the main window; the engine is left with
    // the last subject selected.
    void ShowLearningUnitResult();
    void ShowExamResult();
    void FormShow();
    void FormClose();

    std::unique_ptr<Ui::TFPStatistik> ui;
    std::string ProfileName; // Windows-1252, as stored in the profile file
    std::string ProfileDate;
    std::vector<std::vector<SAVEDATA_STRUCT>> History;
    // Per subject, the number of questions of the loaded catalogue; appended once at start.
    std::vector<int32_t> QuestionCounts;
    ResultKind ShownResult = ResultKind::None;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};

#pragma once
#include "analyse.h"
#include "qdata.h"
#include "structs.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The learning engine: the state of one learning unit or exam over the catalogue.
class QEngine {
public:
    QEngine();
    ~QEngine();
    QEngine(const QEngine&) = delete;
    QEngine& operator=(const QEngine&) = delete;

    // Loads the nine files of a catalogue; always true (a missing file is reported and
    // leaves its subject empty).
    bool LoadCatalogue(const std::string& catalogueId);
    void AddSubject(int32_t n);

    void StartUnit(int32_t mode, int32_t subject);
    bool SelectSubject(int32_t subject);
    QDATA_STRUCT GetQuestion(int32_t step);
    // Repeat mode on or off, and the question to show. It goes on only while the subject has
    // repeat entries, keeping the normal position, and brings up the next entry; going off
    // brings the kept position back.
    QDATA_STRUCT SwitchRepeatMode(bool on);
    RETRY_STRUCT GetRepeatEntryAtCursor() const;
    bool HasRepeatEntries() const;
    USER_STRUCT GetCurrentEntry() const;
    ANALYSE_STRUCT GetSubjectTotals() const;
    int32_t GetQuota() const;
    void ResetUnit();

    bool CheckAnswer(int32_t answerCode);
    bool AddCurrentToRepeat();
    bool PopRepeatQuestion(QDATA_STRUCT& out);
    int32_t GetSolutionCode(bool count);

    void AppendHistory(const std::string& filePath, const std::string& dateText);
    HistoryLoad LoadHistory(const std::string& filePath);
    void SaveProgress(const std::string& profileFilePath, int32_t orderMode);
    int32_t LoadProgress(const std::string& profileFilePath);
    // Whether the last LoadProgress restored the lists (its result is the order, 0 either way).
    bool LastProgressLoadSucceeded() const { return analyse->LastProgressLoadSucceeded(); }

    // Exam quota of a subject for a subject list of the given size.
    static int32_t ExamQuota(int32_t subject, int32_t listSize);
    // AnswerCode of a key pair from the key table; 0 when no row matches.
    static int32_t KeyCode(const std::string& key1, const std::string& key2);

    int32_t mode = 0;
    int32_t subject = 0;
    int32_t position = -1;
    bool repeatMode = false;
    int32_t repeatPos = -1;
    int32_t savedPos = 0;
    std::unique_ptr<QDATA> data;
    std::unique_ptr<Analyse> analyse;
    std::vector<std::vector<USER_STRUCT>> order;

private:
    // The current subject's question at questionIndex; null when it lies outside the catalogue.
    const QDATA_STRUCT* CatalogueQuestion(int32_t questionIndex) const;
    // A copy of that question (an empty one when it lies outside) carrying the given number.
    QDATA_STRUCT NumberedQuestion(int32_t questionIndex, int64_t number) const;
    // The order entry at `position`; null when position lies outside the subject's lists.
    const USER_STRUCT* CurrentEntry() const;
};

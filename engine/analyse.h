#pragma once
#include "structs.h"

#include <cstdint>
#include <string>
#include <vector>

// What became of a profile file's load. A damaged file holds a profile name that the
// profile window would refuse: the program must not use it, as its files' paths would follow it.
enum class HistoryLoad { Loaded, CannotOpen, Damaged };

// The progress store: per-subject progress flags, repeat lists, last answered position and
// quota, and the learning history of the loaded profile.
class Analyse {
public:
    explicit Analyse(std::vector<std::vector<USER_STRUCT>>* engineOrder);

    void AddSubject(int32_t n);
    void Reset();

    ANALYSE_STRUCT SumSubject(int32_t subject) const;
    // Both fields -1 when index is outside the subject's repeat list.
    RETRY_STRUCT GetRepeatEntry(int32_t subject, int32_t index) const;

    void RecordAnswer(bool right, int32_t subject, int32_t questionIndex, int32_t position, bool inRepeat);
    bool IsNotInRepeatList(int32_t subject, int32_t position) const;
    bool AddToRepeatList(int32_t subject, int32_t questionIndex, int32_t position);
    bool RemoveFromRepeatList(int32_t subject, int32_t index);

    // Profile file (learning history).
    void AppendHistoryBlock(const std::string& filePath, const std::string& dateText);
    // Unless it is Loaded, name, date and history stay as they were and the user was told.
    HistoryLoad LoadHistoryFile(const std::string& filePath);

    // Continuation file of the profile file at profileFilePath (ContinuationFile).
    void SaveProgressFile(const std::string& profileFilePath, int32_t orderMode);
    // Returns the stored order (0 or 1); 0 also when the file cannot be read or does not fit
    // the loaded catalogue, in which case the lists stay as they were.
    int32_t LoadProgressFile(const std::string& profileFilePath);
    // Whether the last LoadProgressFile replaced the lists.
    bool LastProgressLoadSucceeded() const { return progressLoaded; }

    std::vector<std::vector<USER_STRUCT>>* order; // the engine's order lists, not owned
    std::vector<std::vector<ANALYSE_STRUCT>> states;
    std::vector<std::vector<RETRY_STRUCT>> retry;
    std::vector<int32_t> lastPos;
    std::vector<int32_t> quota;
    SAVEANALYSE_STRUCT save;

private:
    bool progressLoaded = false;
};

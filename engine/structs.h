/*
 * Plain records for catalogue questions, drawn order entries, per-position statistics, repeat
 * entries and saved history, with field-wise equality for three of them.
 */
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

// Texts read from the data files stay the Windows-1252 bytes of the file.

struct QDATA_STRUCT {
    int32_t number = 0;
    std::string question;
    std::array<std::string, 4> answers;
    std::string key1;
    std::string key2;
};

struct USER_STRUCT {
    // Index into the subject's question list. GetCurrentEntry uses -1 to mean no entry.
    int32_t questionIndex = 0;
    // A KeyCode value, with 0 meaning not answered.
    int32_t answerCode = 0;
    bool correct = false;
};

struct ANALYSE_STRUCT {
    int32_t wrong = 0;
    int32_t right = 0;
    int32_t asked = 0;
};

struct RETRY_STRUCT {
    // The -1 defaults mark an entry that points nowhere.
    int32_t questionIndex = -1;
    int32_t position = -1;
};

struct SAVEDATA_STRUCT : ANALYSE_STRUCT {
    std::string date;
};

struct SAVEANALYSE_STRUCT {
    std::string profileName;
    std::string profileDate;
    std::vector<std::vector<SAVEDATA_STRUCT>> history;
};

inline bool operator==(const USER_STRUCT& a, const USER_STRUCT& b)
{
    return a.questionIndex == b.questionIndex && a.answerCode == b.answerCode && a.correct == b.correct;
}
inline bool operator==(const ANALYSE_STRUCT& a, const ANALYSE_STRUCT& b)
{
    return a.wrong == b.wrong && a.right == b.right && a.asked == b.asked;
}
inline bool operator==(const RETRY_STRUCT& a, const RETRY_STRUCT& b)
{
    return a.questionIndex == b.questionIndex && a.position == b.position;
}

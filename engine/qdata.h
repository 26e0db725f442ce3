#pragma once
#include "structs.h"

#include <cstdint>
#include <random>
#include <string>
#include <vector>

// A question catalogue: one list of questions per subject, plus the random pick state.
class QDATA {
public:
    QDATA();

    // Loads one question file and appends its questions as the next subject.
    // Returns the number of questions read; 0 (with an empty subject) when the file cannot
    // be opened, which is reported as "Konnte <file> nicht öffnen!". A file that ends inside
    // a record or holds an impossible length keeps the complete questions before the damage
    // and is reported, once a run, as damaged with the number of questions loaded.
    int32_t LoadQuestionFile(const std::string& fileName);

    // An index 0..n-1 not drawn before in the current cycle; the cycle restarts once all
    // n were drawn. Returns -1 for n below 1.
    int32_t PickRandomUnused(int32_t n);

    // Starts drawing for another subject: empties the drawn indices and sets pickSubject.
    void ResetPick(int32_t subject);
    // Seeds the random generator from the current time.
    void SeedFromClock();
    const std::vector<int32_t>& Used() const { return used; }

    // The bytes of a question file holding these questions (header, then seven strings per
    // question: question, answers A to D, key, separator). key2, when set, is joined to
    // key1 as "A,C".
    static std::string BuildQuestionFile(const std::vector<QDATA_STRUCT>& questions);

    // Splits a key as stored in the file into key1 and key2.
    static void SplitKey(const std::string& key, std::string& key1, std::string& key2);

    int32_t pick = -1;
    int32_t pickSubject = 0;
    std::vector<std::vector<QDATA_STRUCT>> subjects;

private:
    void StartCycle(int32_t n);

    std::vector<int32_t> used;
    // The indices of 0..cycleSize-1 not in `used`, so a draw never has to retry.
    std::vector<int32_t> unused;
    int32_t cycleSize = 0;
    std::mt19937 random;
};

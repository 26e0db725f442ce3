/*
 * Keeps, for each subject, an answer state per position, a retry list of wrongly answered
 * positions, the last answered position, a quota and a save history, all as vectors indexed by
 * subject. AddSubject grows every one of them together, so it must run once per subject before the
 * others are used with that subject. Every other method checks its indices with InRange and, when
 * out of range, does nothing or returns a neutral value. RecordAnswer puts wrong answers on the
 * retry list, and RemoveFromRepeatList takes them off again and clears their wrong mark.
 */
#include "analyse.h"

#include "listaccess.h"

#include <algorithm>

using riredudod::InRange;

Analyse::Analyse(std::vector<std::vector<USER_STRUCT>>* engineOrder) : order(engineOrder) {}

void Analyse::AddSubject(int32_t n)
{
    // A negative count is clamped to 0, giving an empty subject.
    states.emplace_back(static_cast<std::size_t>(std::max<int32_t>(n, 0)));
    retry.emplace_back();
    lastPos.push_back(0);
    quota.push_back(std::max<int32_t>(n, 0));
    save.history.emplace_back();
}

// The sizes of the lists stay as they are; the save history is left untouched.
void Analyse::Reset()
{
    for (auto& list : states)
        std::fill(list.begin(), list.end(), ANALYSE_STRUCT{});
    for (auto& list : retry)
        list.clear();
    std::fill(lastPos.begin(), lastPos.end(), 0);
    std::fill(quota.begin(), quota.end(), 0);
}

ANALYSE_STRUCT Analyse::SumSubject(int32_t subject) const
{
    ANALYSE_STRUCT sum;
    if (!InRange(states, subject))
        return sum;
    for (const ANALYSE_STRUCT& state : states[static_cast<std::size_t>(subject)]) {
        sum.wrong += state.wrong;
        sum.right += state.right;
        sum.asked += state.asked;
    }
    return sum;
}

RETRY_STRUCT Analyse::GetRepeatEntry(int32_t subject, int32_t index) const
{
    // {-1, -1} marks an index that is out of range.
    if (!InRange(retry, subject) || !InRange(retry[static_cast<std::size_t>(subject)], index))
        return RETRY_STRUCT{-1, -1};
    return retry[static_cast<std::size_t>(subject)][static_cast<std::size_t>(index)];
}

void Analyse::RecordAnswer(bool right, int32_t subject, int32_t questionIndex, int32_t position, bool inRepeat)
{
    if (!InRange(states, subject) || !InRange(states[static_cast<std::size_t>(subject)], position))
        return;
    ANALYSE_STRUCT& state = states[static_cast<std::size_t>(subject)][static_cast<std::size_t>(position)];
    // A right answer always overwrites the state, even in repeat; a wrong answer in repeat leaves
    // it unchanged. The last position is updated in every case.
    if (right) {
        state.right = 1;
        state.wrong = 0;
    } else if (!inRepeat) {
        state.wrong = 1;
        state.right = 0;
        AddToRepeatList(subject, questionIndex, position);
    }
    if (InRange(lastPos, subject))
        lastPos[static_cast<std::size_t>(subject)] = position;
}

bool Analyse::IsNotInRepeatList(int32_t subject, int32_t position) const
{
    if (!InRange(retry, subject))
        return true;
    const auto& list = retry[static_cast<std::size_t>(subject)];
    return std::none_of(list.begin(), list.end(), [position](const RETRY_STRUCT& e) { return e.position == position; });
}

bool Analyse::AddToRepeatList(int32_t subject, int32_t questionIndex, int32_t position)
{
    // A position already on the list is rejected, so each position appears at most once.
    if (!InRange(retry, subject) || !IsNotInRepeatList(subject, position))
        return false;
    retry[static_cast<std::size_t>(subject)].push_back(RETRY_STRUCT{questionIndex, position});
    return true;
}

bool Analyse::RemoveFromRepeatList(int32_t subject, int32_t index)
{
    if (!InRange(retry, subject) || !InRange(retry[static_cast<std::size_t>(subject)], index))
        return false;
    auto& list = retry[static_cast<std::size_t>(subject)];
    const RETRY_STRUCT entry = list[static_cast<std::size_t>(index)];
    if (InRange(states, subject) && InRange(states[static_cast<std::size_t>(subject)], entry.position))
        states[static_cast<std::size_t>(subject)][static_cast<std::size_t>(entry.position)].wrong = 0;
    list.erase(list.begin() + index);
    return true;
}

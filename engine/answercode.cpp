/*
 * Converts between the window's answer codes and ticked boxes, letters and texts, and decides when
 * a tick is a whole reply. IsWholeReply relies on AnswerCodeChoices, which yields choices only for
 * codes listed in PaintableCodes.
 */
#include "answercode.h"

#include <algorithm>

namespace riredudod {

namespace {

// 5, the no-answer code, is listed too, so AnswerCodeChoices(5) gives {4}.
const int32_t PaintableCodes[] = {1, 2, 3, 4, 5, 12, 13, 14, 23, 24, 34, 123, 124, 134, 234, 1234};

} // namespace

std::string AnswerCodeToText(int32_t code)
{
    switch (code) {
    case 1:
        return "A";
    case 2:
        return "B";
    case 3:
        return "C";
    case 4:
        return "D";
    case NoAnswerCode:
        return "Keine Antwort";
    case 12:
        return "A & B";
    case 13:
        return "A & C";
    case 14:
        return "A & D";
    case 23:
        return "B & C";
    case 24:
        return "B & D";
    case 34:
        return "C & D";
    default:
        return {};
    }
}

int32_t AnswerLetterToIndex(const std::string& letter)
{
    static const char* const letters[] = {"A", "B", "C", "D", "-"};
    for (int32_t i = 0; i < 5; ++i) {
        if (letter == letters[i])
            return i;
    }
    return -1;
}

int32_t AnswerCodeOfTicks(const std::array<bool, 4>& boxes, bool noAnswer)
{
    int32_t code = 0;
    int ticked = 0;
    for (int i = 0; i < 4; ++i) {
        if (boxes[i]) {
            // Each ticked box appends its digit: ticking A and C gives 1, then 1 * 10 + 3 = 13.
            code = code * 10 + i + 1;
            ++ticked;
        }
    }
    // With no box ticked and no-answer off, the result is 0.
    if (ticked < 2 && noAnswer)
        return NoAnswerCode;
    return code;
}

std::vector<int> AnswerCodeChoices(int32_t code)
{
    if (std::find(std::begin(PaintableCodes), std::end(PaintableCodes), code) == std::end(PaintableCodes))
        return {};
    std::vector<int> choices;
    // Digit '1' becomes 0, so 13 yields {0, 2} and 5 yields {4}.
    for (char digit : std::to_string(code))
        choices.push_back(digit - '1');
    return choices;
}

std::string TextAfterFirstBlank(const std::string& text)
{
    const std::size_t blank = text.find(' ');
    return blank == std::string::npos ? text : text.substr(blank + 1);
}

bool AllowsSeveralTicks(const std::vector<QDATA_STRUCT>& subject)
{
    return std::any_of(subject.begin(), subject.end(), [](const QDATA_STRUCT& q) { return !q.key2.empty(); });
}

bool IsWholeReply(int32_t code, bool severalTicksAllowed)
{
    const std::size_t choices = AnswerCodeChoices(code).size();
    if (choices == 0)
        return false;
    // With several ticks allowed, code 2 names one choice and is not 5, so it is not whole, while
    // 24 is.
    return !severalTicksAllowed || code == NoAnswerCode || choices >= 2;
}

} // namespace riredudod

#pragma once
// The window side of an AnswerCode: 1 to 4 for A to D, 5 for no answer, the digits of the
// ticked boxes in ascending order for several boxes (12 ... 1234), 0 for nothing.
#include "structs.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace riredudod {

inline constexpr int32_t NoAnswerCode = 5;

// "A" ... "D", "Keine Antwort", "A & B" ... "C & D"; the empty text for any other code.
std::string AnswerCodeToText(int32_t code);
// "A" 0 ... "D" 3, "-" 4; -1 for any other text (case-sensitive).
int32_t AnswerLetterToIndex(const std::string& letter);
// The code of the ticked choices: the boxes A to D and the no-answer choice. Two or more
// boxes give their combination whatever the no-answer choice says; otherwise a ticked
// no-answer choice gives 5.
int32_t AnswerCodeOfTicks(const std::array<bool, 4>& boxes, bool noAnswer);
// The choices a code names, 0 to 3 for A to D and 4 for no answer, in ascending order;
// empty for a code the window cannot show (0, 6, 11, 21, ...).
std::vector<int> AnswerCodeChoices(int32_t code);

// A question or answer text as the window shows it: from the character after the first
// blank (the number or letter before it is dropped); the whole text when it holds none.
std::string TextAfterFirstBlank(const std::string& text);

// Whether several boxes may be ticked at once: only in a subject that holds a question with
// two keys, because elsewhere a second tick could never be right.
bool AllowsSeveralTicks(const std::vector<QDATA_STRUCT>& subject);

// Whether the ticked code is a whole reply, which the automatic next question may follow.
// Where several ticks are allowed, one box may be the first half of a pair, so only two or
// more boxes or the no-answer choice are whole; elsewhere any tick is.
bool IsWholeReply(int32_t code, bool severalTicksAllowed);

} // namespace riredudod

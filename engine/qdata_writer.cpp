/*
 * Serializes a question list into the question file format: a header holding the string count,
 * then seven scrambled strings for each question.
 */
#include "qdata.h"
#include "scrambledstring.h"

using namespace riredudod;

std::string QDATA::BuildQuestionFile(const std::vector<QDATA_STRUCT>& questions)
{
    std::string bytes;
    // The header counts strings, not questions: three questions give 21.
    AppendInt32(bytes, static_cast<int32_t>(questions.size() * 7));
    for (const QDATA_STRUCT& q : questions) {
        AppendScrambledString(bytes, q.question);
        for (const std::string& answer : q.answers)
            AppendScrambledString(bytes, answer);
        AppendScrambledString(bytes, q.key2.empty() ? q.key1 : q.key1 + "," + q.key2);
        AppendScrambledString(bytes, "");
    }
    return bytes;
}

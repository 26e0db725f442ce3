/*
 * Parses UTF-8 question source text line by line into question records with Windows-1252 texts,
 * collecting every error with its line number instead of stopping at the first. Each line has its
 * CR and first-line BOM stripped and is trimmed and converted. It is then dispatched on
 * indentation, "Frage:", "A:" to "D:" or the key line. A Draft holds the open question, and its
 * `last` pointer lets indented lines extend the most recent field. The key line closes the draft
 * through `finish`, which validates it and appends a record only when it is complete.
 */
#include "questionsource.h"

#include "constants.h"
#include "cp1252.h"
#include "qdata.h"
#include "qengine.h"

#include <array>

namespace questionsource {
namespace {

// Converts one line to Windows-1252. On failure `error` names the first character that the
// code page cannot hold, as the author typed it.
bool LineToCp1252(const std::string& line, std::string& out, std::string& error)
{
    // Fast path for the whole line. On failure, each UTF-8 sequence is converted alone to find the
    // first one the code page rejects.
    if (riredudod::Utf8ToCp1252(line, out))
        return true;
    for (std::size_t i = 0; i < line.size();) {
        std::size_t length = 1;
        // Continuation bytes (10xxxxxx) join their lead byte, so "é" (C3 A9) is tested as one
        // two-byte character.
        while (i + length < line.size() && (static_cast<unsigned char>(line[i + length]) & 0xC0) == 0x80)
            ++length;
        const std::string character = line.substr(i, length);
        std::string ignored;
        if (!riredudod::Utf8ToCp1252(character, ignored)) {
            error = "character \"" + character + "\" cannot be written in Windows-1252 (or is not valid UTF-8)";
            return false;
        }
        i += length;
    }
    // Every character converted alone, yet the whole line failed, so only a generic message is
    // possible.
    error = "not valid UTF-8";
    return false;
}

std::string Trim(const std::string& s)
{
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return "";
    const auto last = s.find_last_not_of(" \t");
    return s.substr(first, last - first + 1);
}

bool StartsWith(const std::string& s, const std::string& prefix)
{
    // A shorter `s` compares unequal, so no length check is needed first.
    return s.compare(0, prefix.size(), prefix) == 0;
}

// One question while its block is read.
struct Draft {
    // Line of the "Frage:" line, used for most of this question's errors.
    int line = 0;
    std::string question;
    std::array<std::string, 4> answers;
    // Separates an answer given empty from one never given.
    std::array<bool, 4> hasAnswer{};
    // Points into this same Draft. Reassigning `draft = Draft()` resets it to null, so it never
    // outlives its field.
    std::string* last = nullptr; // field that a continuation line extends
};

} // namespace

// Three-character keys must have the comma in the middle. Otherwise validity is a nonzero code
// from QEngine::KeyCode.
bool IsKnownKey(const std::string& key)
{
    // A row of the engine's key table, a pair always written with a comma ("A,C").
    if (key.size() == 3 && key[1] != ',')
        return false;
    std::string key1;
    std::string key2;
    QDATA::SplitKey(key, key1, key2);
    return QEngine::KeyCode(key1, key2) != 0;
}

ParsedSource ParseSource(const std::string& utf8)
{
    ParsedSource result;
    // Errors are only recorded, and parsing goes on so one run reports all problems.
    auto fail = [&result](int line, const std::string& message) { result.errors.push_back({line, message}); };

    bool open = false;
    Draft draft;
    // Runs on the key line. It reports every fault of the draft, appends only a complete question,
    // and always closes the draft.
    auto finish = [&](int keyLine, const std::string& key) {
        static const char letters[] = "ABCD";
        bool complete = true;
        // Checked on the whole text: the number may stand alone on the "Frage:" line.
        if (draft.question.empty() || draft.question[0] < '0' || draft.question[0] > '9'
            || draft.question.find(' ') == std::string::npos) {
            fail(draft.line, "question must begin with its number and a blank");
            complete = false;
        }
        for (int a = 0; a < 4; ++a) {
            if (!draft.hasAnswer[a]) {
                fail(draft.line, std::string("answer ") + letters[a] + " is missing");
                complete = false;
            } else if (a < 3 && draft.answers[a].empty()) {
                fail(draft.line, std::string("answer ") + letters[a] + " is empty");
                complete = false;
            }
        }
        if (!IsKnownKey(key)) {
            fail(keyLine, "key \"" + key + "\" is none of A, B, C, D, -, A,B, A,C, A,D, B,C, B,D, C,D");
            complete = false;
        }
        const std::string* texts[] = {&draft.question, &draft.answers[0], &draft.answers[1], &draft.answers[2],
                                      &draft.answers[3]};
        for (const std::string* t : texts) {
            // Length is checked before the letter prefix is added below.
            if (t->size() > static_cast<std::size_t>(riredudod::MaxStringLength)) {
                fail(draft.line, "text longer than " + std::to_string(riredudod::MaxStringLength) + " characters");
                complete = false;
            }
        }
        if (complete) {
            QDATA_STRUCT q;
            q.question = draft.question;
            for (int a = 0; a < 4; ++a)
                q.answers[a] = draft.answers[a].empty() ? "" : std::string(1, letters[a]) + " " + draft.answers[a];
            QDATA::SplitKey(key, q.key1, q.key2);
            result.questions.push_back(q);
        }
        open = false;
        draft = Draft();
    };

    std::size_t pos = 0;
    int lineNo = 0;
    while (pos < utf8.size()) {
        std::size_t end = utf8.find('\n', pos);
        if (end == std::string::npos)
            end = utf8.size();
        std::string raw = utf8.substr(pos, end - pos);
        // Skips the newline. A last line without one ends the loop because `pos` passes the size.
        pos = end + 1;
        ++lineNo;
        if (!raw.empty() && raw.back() == '\r')
            raw.pop_back();
        // A byte-order mark is only expected on the first line.
        if (lineNo == 1 && StartsWith(raw, "\xEF\xBB\xBF"))
            raw.erase(0, 3);

        const std::string trimmed = Trim(raw);
        if (trimmed.empty() || trimmed[0] == '#') {
            // A blank line stops continuation, but a '#' comment line does not.
            if (open && trimmed.empty())
                draft.last = nullptr;
            continue;
        }
        std::string line;
        std::string error;
        if (!LineToCp1252(trimmed, line, error)) {
            fail(lineNo, error);
            continue;
        }

        // Decided on the untrimmed line. `raw` is non-empty here because `trimmed` is.
        const bool continuation = raw[0] == ' ' || raw[0] == '\t';
        if (continuation) {
            if (!open || draft.last == nullptr) {
                fail(lineNo, "indented line continues nothing");
            } else {
                *draft.last += (draft.last->empty() ? "" : " ") + line;
            }
            continue;
        }

        if (StartsWith(line, "Frage:")) {
            // The earlier draft is dropped and reported at its own line.
            if (open)
                fail(draft.line, "question has no \"Lösung:\" line");
            open = true;
            draft = Draft();
            draft.line = lineNo;
            draft.question = Trim(line.substr(6));
            draft.last = &draft.question;
            continue;
        }
        // "C: text" gives index 2. Letters outside A to D fall through to the unknown-line error.
        if (line.size() >= 2 && line[0] >= 'A' && line[0] <= 'D' && line[1] == ':') {
            const int a = line[0] - 'A';
            if (!open) {
                fail(lineNo, "answer outside a question");
            } else if (draft.hasAnswer[a]) {
                fail(lineNo, std::string("answer ") + line[0] + " given twice");
            } else {
                draft.hasAnswer[a] = true;
                draft.answers[a] = Trim(line.substr(2));
                draft.last = &draft.answers[a];
            }
            continue;
        }
        // Matched after conversion, so the prefix is the 7-byte Windows-1252 form.
        if (StartsWith(line, "L\xF6sung:")) {
            if (!open)
                fail(lineNo, "key outside a question");
            else
                finish(lineNo, Trim(line.substr(7)));
            continue;
        }
        fail(lineNo, "unknown line (expected \"Frage:\", \"A:\" to \"D:\", \"Lösung:\" or an indented continuation)");
    }
    if (open)
        fail(draft.line, "question has no \"Lösung:\" line");
    // Output is all or nothing: a single error discards every parsed question.
    if (!result.errors.empty())
        result.questions.clear();
    return result;
}

} // namespace questionsource

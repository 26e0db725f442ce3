/*
 * Writes and reads a continuation file: the order mode, then three sections, each with a list
 * count and, per list, an entry count followed by fixed-size int32 entries (order 12 bytes, repeat
 * 8, states 12). ParseProgressFile reads the sections in the order BuildProgressFile writes them.
 * It checks each against the catalogue's question counts and the lists already read, and fills out
 * only after every byte is accounted for.
 */
#include "progressfile.h"

#include "scrambledstring.h"

#include <set>

namespace riredudod {

// Writes the lists as given; ParseProgressFile accepts the result only when the list counts match
// the catalogue's subjects and every order and state list is as long as its subject.
std::string BuildProgressFile(int32_t orderMode, const std::vector<std::vector<USER_STRUCT>>& order,
                              const std::vector<std::vector<RETRY_STRUCT>>& retry,
                              const std::vector<std::vector<ANALYSE_STRUCT>>& states)
{
    std::string bytes;
    AppendInt32(bytes, orderMode);
    AppendInt32(bytes, static_cast<int32_t>(order.size()));
    for (const auto& list : order) {
        AppendInt32(bytes, static_cast<int32_t>(list.size()));
        for (const USER_STRUCT& e : list) {
            AppendInt32(bytes, e.questionIndex);
            AppendInt32(bytes, e.answerCode);
            // Stored as 1 or 0; the reader turns any nonzero value back into true.
            AppendInt32(bytes, e.correct ? 1 : 0);
        }
    }
    AppendInt32(bytes, static_cast<int32_t>(retry.size()));
    for (const auto& list : retry) {
        AppendInt32(bytes, static_cast<int32_t>(list.size()));
        for (const RETRY_STRUCT& e : list) {
            AppendInt32(bytes, e.questionIndex);
            AppendInt32(bytes, e.position);
        }
    }
    AppendInt32(bytes, static_cast<int32_t>(states.size()));
    for (const auto& list : states) {
        AppendInt32(bytes, static_cast<int32_t>(list.size()));
        // On disk the order is right, asked, wrong.
        for (const ANALYSE_STRUCT& e : list) {
            AppendInt32(bytes, e.right);
            AppendInt32(bytes, e.asked);
            AppendInt32(bytes, e.wrong);
        }
    }
    return bytes;
}

namespace {

bool IsFlag(int32_t v) { return v == 0 || v == 1; }

// Reads a count and checks it against the bytes left (entrySize each), so a damaged count
// can neither make us allocate wildly nor read past the end.
bool ReadCount(ByteReader& in, std::size_t entrySize, int32_t& count)
{
    // Example: with 30 bytes left and entrySize 12, at most 2 entries fit, so a count of 3 fails
    // before any list is resized.
    return in.ReadInt32(count) && count >= 0 && static_cast<std::size_t>(count) <= in.Remaining() / entrySize;
}

} // namespace

bool ParseProgressFile(const std::string& bytes, const std::vector<int32_t>& questionCounts, ProgressLists& out)
{
    ByteReader in(bytes);
    const std::size_t subjects = questionCounts.size();
    // Filled apart from out, so out stays untouched when any check fails.
    ProgressLists loaded;

    if (!in.ReadInt32(loaded.orderMode) || !IsFlag(loaded.orderMode))
        return false;

    int32_t lists = 0;
    if (!in.ReadInt32(lists) || static_cast<std::size_t>(lists) != subjects || lists < 0)
        return false;
    loaded.order.resize(subjects);
    for (std::size_t s = 0; s < subjects; ++s) {
        int32_t count = 0;
        // Each order list holds exactly one entry per question of its subject.
        if (!ReadCount(in, 12, count) || count != questionCounts[s])
            return false;
        auto& list = loaded.order[s];
        list.resize(static_cast<std::size_t>(count));
        for (USER_STRUCT& e : list) {
            int32_t correct = 0;
            if (!in.ReadInt32(e.questionIndex) || !in.ReadInt32(e.answerCode) || !in.ReadInt32(correct))
                return false;
            if (e.questionIndex < 0 || e.questionIndex >= questionCounts[s])
                return false;
            e.correct = correct != 0;
        }
    }

    if (!in.ReadInt32(lists) || static_cast<std::size_t>(lists) != subjects || lists < 0)
        return false;
    loaded.retry.resize(subjects);
    for (std::size_t s = 0; s < subjects; ++s) {
        int32_t count = 0;
        // A repeat list can be no longer than its order list, since each entry needs a position of
        // its own.
        if (!ReadCount(in, 8, count) || static_cast<std::size_t>(count) > loaded.order[s].size())
            return false;
        const auto positions = static_cast<int32_t>(loaded.order[s].size());
        std::set<int32_t> seen;
        auto& list = loaded.retry[s];
        list.resize(static_cast<std::size_t>(count));
        for (RETRY_STRUCT& e : list) {
            if (!in.ReadInt32(e.questionIndex) || !in.ReadInt32(e.position))
                return false;
            if (e.questionIndex < 0 || e.questionIndex >= questionCounts[s] || e.position < 0
                || e.position >= positions || !seen.insert(e.position).second)
                return false;
            // The entry is shown as the question at its position and judged against it.
            if (loaded.order[s][static_cast<std::size_t>(e.position)].questionIndex != e.questionIndex)
                return false;
        }
    }

    if (!in.ReadInt32(lists) || static_cast<std::size_t>(lists) != subjects || lists < 0)
        return false;
    loaded.states.resize(subjects);
    for (std::size_t s = 0; s < subjects; ++s) {
        int32_t count = 0;
        // Each state list must be as long as the order list read for the same subject.
        if (!ReadCount(in, 12, count) || static_cast<std::size_t>(count) != loaded.order[s].size())
            return false;
        auto& list = loaded.states[s];
        list.resize(static_cast<std::size_t>(count));
        for (ANALYSE_STRUCT& e : list) {
            if (!in.ReadInt32(e.right) || !in.ReadInt32(e.asked) || !in.ReadInt32(e.wrong))
                return false;
            // So an entry is unanswered (0, 0), right (1, 0) or wrong (0, 1).
            if (!IsFlag(e.right) || !IsFlag(e.wrong) || (e.right == 1 && e.wrong == 1) || e.asked < 0)
                return false;
        }
    }

    // Bytes left after the last state list mean the file does not match this layout.
    if (!in.AtEnd())
        return false;
    out = std::move(loaded);
    return true;
}

} // namespace riredudod

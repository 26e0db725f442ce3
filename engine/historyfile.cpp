/*
 * Writes and reads a profile file: a header of two scrambled strings, then history blocks appended
 * behind it, each holding a scrambled date, k, and k + 1 pairs of int32 right and wrong totals.
 * The builders make the header and single blocks. ParseHistoryFile reads the whole file.
 * CompleteHistoryLength finds where the last complete block ends, so a cut tail can be left out
 * before the next block is appended.
 */
#include "historyfile.h"

#include "catalogue.h"
#include "errorreport.h"
#include "fileio.h"
#include "scrambledstring.h"

#include <cstdint>
#include <unistd.h>

namespace riredudod {

namespace {

// Reads like a stream that remembers its end: once a read finds too few bytes, every later
// read yields nothing. The file's layout relies on these rules to find its last record.
class EndAwareReader {
public:
    explicit EndAwareReader(const std::string& bytes) : reader_(bytes) {}

    // True only once a read has failed; a read that takes the last byte exactly leaves it false,
    // so the next read decides.
    bool AtEnd() const { return end_; }

    int32_t Int()
    {
        int32_t value = 0;
        if (!end_ && !reader_.ReadInt32(value))
            end_ = true;
        return value;
    }

    std::string String()
    {
        std::string text;
        // Whatever a failed read left in text is dropped, so a cut string reads as empty.
        if (!end_ && !reader_.ReadScrambledString(text)) {
            end_ = true;
            text.clear();
        }
        return text;
    }

private:
    ByteReader reader_;
    bool end_ = false;
};

} // namespace

std::string BuildProfileHeader(const std::string& profileName, const std::string& dateText)
{
    std::string header;
    AppendScrambledString(header, profileName);
    AppendScrambledString(header, dateText);
    return header;
}

bool WriteNewProfileFile(const std::string& path, const std::string& profileName, const std::string& dateText)
{
    if (!ReplaceFileAtomically(path, BuildProfileHeader(profileName, dateText))) {
        ReportCannotWrite(path);
        return false;
    }
    ::unlink(ContinuationFile(path).c_str());
    return true;
}

std::string BuildHistoryBlock(const std::string& dateText, const std::vector<ANALYSE_STRUCT>& totals)
{
    std::string block;
    AppendScrambledString(block, dateText);
    // k is one less than the count, so three subjects write 2; an empty list writes -1, which both
    // readers below stop at.
    AppendInt32(block, static_cast<int32_t>(totals.size()) - 1);
    for (const ANALYSE_STRUCT& t : totals) {
        AppendInt32(block, t.right);
        AppendInt32(block, t.wrong);
    }
    return block;
}

void ParseHistoryFile(const std::string& bytes, SAVEANALYSE_STRUCT& save)
{
    SAVEANALYSE_STRUCT loaded;
    loaded.history.resize(save.history.size());

    EndAwareReader in(bytes);
    loaded.profileName = in.String();
    loaded.profileDate = in.String();

    // Example: k = 2 reads pairs for s = 0, 1, 2; then s becomes 3 > 2 and the next round reads a
    // new date and k. With k = 0 one pair is still read, since the header part ran already this
    // round.
    int32_t pending = 0; // last subject index of the current block; 0: a block header comes next
    int64_t s = 0;
    std::string date;
    while (!in.AtEnd()) {
        if (pending == 0) {
            date = in.String();
            if (!in.AtEnd())
                pending = in.Int();
            if (pending < 0)
                break; // never written by us; nothing after it can be trusted
        }
        const int32_t right = in.Int();
        const int32_t wrong = in.Int();
        if (!in.AtEnd() && s < static_cast<int64_t>(loaded.history.size())) {
            SAVEDATA_STRUCT record;
            record.wrong = wrong;
            record.right = right;
            record.date = date;
            loaded.history[static_cast<std::size_t>(s)].push_back(std::move(record));
        }
        ++s;
        if (s > pending) {
            s = 0;
            pending = 0;
        }
    }
    save = std::move(loaded);
}

std::size_t CompleteHistoryLength(const std::string& bytes)
{
    ByteReader in(bytes);
    std::string text;
    if (!in.ReadScrambledString(text) || !in.ReadScrambledString(text))
        return bytes.size();
    std::size_t complete = in.Position();
    while (!in.AtEnd()) {
        int32_t last = 0;
        if (!in.ReadScrambledString(text) || !in.ReadInt32(last) || last < 0)
            break;
        // The block's pairs of right and wrong, two int32 each.
        const uint64_t pairs = static_cast<uint64_t>(last) + 1;
        // Each pair takes 8 bytes: last = 2 needs 24 bytes left. The 64-bit count keeps last + 1
        // from overflowing at the largest int32.
        if (pairs > in.Remaining() / 8)
            break;
        int32_t value = 0;
        for (uint64_t i = 0; i < pairs * 2; ++i)
            in.ReadInt32(value);
        // Only a block read to its last pair moves the mark.
        complete = in.Position();
    }
    return complete;
}

} // namespace riredudod

#include "qdata.h"

#include "constants.h"
#include "errorreport.h"
#include "scrambledstring.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

using namespace riredudod;

namespace {

// The engine and the print window load the same files; a damaged one is reported once a run.
bool FirstReportOfDamage(const std::string& fileName)
{
    static std::set<std::string> reported;
    std::error_code error;
    const std::filesystem::path where = std::filesystem::absolute(fileName, error);
    return reported.insert(error ? fileName : where.lexically_normal().string()).second;
}

} // namespace

QDATA::QDATA()
{
    SeedFromClock();
}

void QDATA::SeedFromClock()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<uint32_t>(ticks), static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32)};
    random.seed(seed);
}

int32_t QDATA::LoadQuestionFile(const std::string& fileName)
{
    std::string bytes;
    if (!ReadWholeFile(fileName, bytes)) {
        ReportCannotOpen(fileName);
        subjects.emplace_back();
        return 0;
    }

    ByteReader reader(bytes);
    int32_t header = 0;
    reader.ReadInt32(header); // the count of strings; the records themselves say where the file ends

    // The header only sizes the list ahead, and only as far as the bytes left could hold
    // records of six empty strings.
    std::vector<QDATA_STRUCT> list;
    const std::size_t recordsClaimed = header > 0 ? static_cast<std::size_t>(header) / 7 + 1 : 0;
    list.reserve(std::min(recordsClaimed, reader.Remaining() / 24));

    // A damaged record (bad length, file ending inside it) ends the file; the complete
    // records before it are kept.
    std::string key;
    std::string separator;
    bool damaged = false;
    while (!reader.AtEnd()) {
        QDATA_STRUCT q;
        if (!reader.ReadScrambledString(q.question) || !reader.ReadScrambledString(q.answers[0])
            || !reader.ReadScrambledString(q.answers[1]) || !reader.ReadScrambledString(q.answers[2])
            || !reader.ReadScrambledString(q.answers[3]) || !reader.ReadScrambledString(key)) {
            damaged = true;
            break;
        }
        SplitKey(key, q.key1, q.key2);
        list.push_back(std::move(q));
        // The last record of a file may lack its separator.
        if (!reader.AtEnd() && !reader.ReadScrambledString(separator)) {
            damaged = true;
            break;
        }
    }

    if (list.size() < list.capacity() / 2)
        list.shrink_to_fit();
    const auto count = static_cast<int32_t>(list.size());
    subjects.push_back(std::move(list));
    // Without a word the user would just see a short or empty subject.
    if (damaged && FirstReportOfDamage(fileName))
        ReportError("Die Datei " + fileName + " ist beschädigt. Es wurden nur " + std::to_string(count)
                        + " Fragen geladen.",
                    ErrorCaption);
    return count;
}

void QDATA::SplitKey(const std::string& key, std::string& key1, std::string& key2)
{
    if (key.size() == 3) {
        key1.assign(1, key[0]);
        key2.assign(1, key[2]);
    } else {
        key1 = key;
        key2.clear();
    }
}

void QDATA::ResetPick(int32_t subject)
{
    used.clear();
    unused.clear();
    cycleSize = 0;
    pickSubject = subject;
}

// Builds the pool of undrawn indices for draws from 0..n-1. Indices drawn for a larger n
// earlier cannot come up again in this range, so they are dropped; otherwise a cycle could
// never fill up.
void QDATA::StartCycle(int32_t n)
{
    std::vector<char> drawn(static_cast<std::size_t>(n), 0);
    std::vector<int32_t> kept;
    kept.reserve(used.size());
    for (const int32_t i : used) {
        if (i >= 0 && i < n && !drawn[static_cast<std::size_t>(i)]) {
            drawn[static_cast<std::size_t>(i)] = 1;
            kept.push_back(i);
        }
    }
    used = std::move(kept);
    if (used.size() == static_cast<std::size_t>(n)) {
        used.clear();
        drawn.assign(drawn.size(), 0);
    }
    unused.clear();
    unused.reserve(static_cast<std::size_t>(n));
    for (int32_t i = 0; i < n; ++i)
        if (!drawn[static_cast<std::size_t>(i)])
            unused.push_back(i);
    cycleSize = n;
}

int32_t QDATA::PickRandomUnused(int32_t n)
{
    if (n < 1)
        return -1;
    if (n != cycleSize || unused.empty())
        StartCycle(n);

    // A uniform choice among the undrawn indices: the same outcome as drawing until an
    // undrawn one comes up, without the retries.
    std::uniform_int_distribution<std::size_t> draw(0, unused.size() - 1);
    const std::size_t j = draw(random);
    const int32_t r = unused[j];
    unused[j] = unused.back();
    unused.pop_back();
    used.push_back(r);
    if (used.size() == static_cast<std::size_t>(n))
        used.clear(); // unused is empty too: the next call starts a new cycle
    return r;
}


// Feeds arbitrary bytes to the continuation-file reader; what it accepts must fit the
// catalogue and be written back to an equal file.
#include "fuzz_shapes.h"
#include "progressfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

using namespace riredudod;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::vector<int32_t>& counts = fuzzshapes::QuestionCounts;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    ProgressLists lists;
    // Input that the reader refuses is not a finding; only accepted files go on to the checks.
    if (!ParseProgressFile(bytes, counts, lists))
        return 0;

    // An accepted file must give one list per subject, the empty third subject included, and an
    // order mode of 0 or 1.
    if (lists.order.size() != counts.size() || lists.retry.size() != counts.size()
        || lists.states.size() != counts.size() || (lists.orderMode != 0 && lists.orderMode != 1))
        std::abort();
    for (std::size_t s = 0; s < counts.size(); ++s) {
        const auto n = static_cast<std::size_t>(counts[s]);
        // Each subject's order and state lists hold exactly one entry per question, while its
        // retry list may be shorter but never longer.
        if (lists.order[s].size() != n || lists.states[s].size() != n || lists.retry[s].size() > n)
            std::abort();
        for (const USER_STRUCT& e : lists.order[s])
            if (e.questionIndex < 0 || e.questionIndex >= counts[s])
                std::abort();
        for (const RETRY_STRUCT& e : lists.retry[s])
            if (e.questionIndex < 0 || e.questionIndex >= counts[s] || e.position < 0 || e.position >= counts[s])
                std::abort();
    }

    // Rebuilding from the parsed lists must give a file of the same length that parses back to
    // equal lists; the bytes are not compared one by one.
    const std::string again = BuildProgressFile(lists.orderMode, lists.order, lists.retry, lists.states);
    ProgressLists reread;
    if (again.size() != bytes.size() || !ParseProgressFile(again, counts, reread) || !(reread.order == lists.order)
        || !(reread.retry == lists.retry) || !(reread.states == lists.states))
        std::abort();
    return 0;
}

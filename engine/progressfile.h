#pragma once
#include "structs.h"

#include <cstdint>
#include <string>
#include <vector>

namespace riredudod {

// The content of a continuation file: the unit's order (0 catalogue, 1 random) and, per
// subject, its order list, repeat list and answer states.
struct ProgressLists {
    int32_t orderMode = 0;
    std::vector<std::vector<USER_STRUCT>> order;
    std::vector<std::vector<RETRY_STRUCT>> retry;
    std::vector<std::vector<ANALYSE_STRUCT>> states;
};

std::string BuildProgressFile(int32_t orderMode, const std::vector<std::vector<USER_STRUCT>>& order,
                              const std::vector<std::vector<RETRY_STRUCT>>& retry,
                              const std::vector<std::vector<ANALYSE_STRUCT>>& states);

// Checks a whole continuation file against the loaded catalogue (questionCounts: the number
// of questions of each subject) and fills out only when everything fits: one order, repeat
// and state list per subject, each order and state list as long as its subject, question
// indices and repeat positions inside their lists, no repeat position twice, each repeat
// entry naming the question that the order list holds at its position, flags 0 or 1 and
// never right and wrong at once, order 0 or 1, and no bytes missing or left over.
bool ParseProgressFile(const std::string& bytes, const std::vector<int32_t>& questionCounts, ProgressLists& out);

} // namespace riredudod

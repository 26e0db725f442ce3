#pragma once
// Shared by the fuzzers and the test that replays their findings, so both read a file
// against the same catalogue.
#include <cstdint>
#include <vector>

namespace fuzzshapes {

// Question counts of the catalogue a continuation file is read against: small, so the
// fuzzer can build files that pass the checks, with one empty subject.
inline const std::vector<int32_t> QuestionCounts = {3, 1, 0, 2, 1, 1, 1, 1, 2};

} // namespace fuzzshapes

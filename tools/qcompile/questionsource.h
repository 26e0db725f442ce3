#pragma once
// Reader of the editable question sources in catalogue/: UTF-8 text, one question per block
// (see catalogue/README.md), turned into question records with Windows-1252 texts.
#include "structs.h"

#include <string>
#include <vector>

namespace questionsource {

struct SourceError {
    int line = 0; // 1-based line of the source the error belongs to
    std::string message;
};

struct ParsedSource {
    std::vector<QDATA_STRUCT> questions;
    std::vector<SourceError> errors;
};

// The keys a question may carry: one letter A to D, "-" for no answer, or two letters
// joined by a comma ("A,C") in ascending order.
bool IsKnownKey(const std::string& key);

// Parses a whole source. Questions are returned only when there is no error at all.
ParsedSource ParseSource(const std::string& utf8);

} // namespace questionsource

#pragma once
// What a catalogue is: its id, the suffix of its profile folders, its label, the column of
// its question files, and where its profile and continuation files lie; and what a subject
// is called in each window. The engine and every window read it from here.
#include "constants.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace riredudod {

struct CatalogueInfo {
    const char* id;        // the setting KAT holds it
    const char* suffix;    // profile name + suffix names the profile folder
    const char* label;     // caption of the catalogue label, blanks included
    uint32_t labelColour;  // 0xRRGGBB
    const char* sheetName; // its name in the page header of a printed sheet, blanks included
};

inline constexpr int CatalogueCount = 4;

bool IsCatalogueId(const std::string& id);
// The catalogue of an id; an unknown id gives "dtul", which the program loads instead.
const CatalogueInfo& CatalogueOf(const std::string& id);
// "__ul", "__tr", "__mo" or "__hu".
std::string CatalogueSuffix(const std::string& id);

// A subject's captions (UTF-8). Each window has its own forms of the longer names, on purpose:
// they are cut to the room its buttons, tabs, columns or lines leave.
struct SubjectInfo {
    SubjectIndex id;
    const char* caption;      // the main window's subject button and the statistics window's tab
    const char* printCaption; // the print window's subject button
    const char* gridHeading;  // the column of the statistics window's result grid
    const char* examName;     // the exam result's list of wrong answers
    const char* sheetName;    // the page header of a printed sheet
};

// The nine subjects in SubjectIndex order.
const std::array<SubjectInfo, SubjectCount>& Subjects();

// File names of the nine subjects of a catalogue, relative to the working directory
// ("data/Flugfunk.dat", ...), in SubjectIndex order.
std::vector<std::string> CatalogueFileNames(const std::string& id);

// The suffixes in the order in which a new profile's four folders are created.
const std::array<const char*, CatalogueCount>& ProfileCreationSuffixes();
// The profile name of a profile folder: the folder name without its last four characters
// when it holds a catalogue suffix anywhere; nothing for a folder that holds none.
std::optional<std::string> ProfileNameOfFolder(const std::string& folder);
// "profile/" + N + "/" + N + ".pfl" for a suffixed name N, relative to the data folder.
std::string RelativeProfileFile(const std::string& suffixedName);
// The same for a profile name and a catalogue id.
std::string RelativeProfileFile(const std::string& profileName, const std::string& catalogueId);
// The continuation file lies beside its profile file: the profile file's path + "c".
std::string ContinuationFile(const std::string& profileFile);

} // namespace riredudod

#pragma once
// What a catalogue is: its id, the suffix of its profile folders, its label, the column of
// its question files, and where its profile and continuation files lie. The engine, the
// main window, the profile window and every later window read it from here.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace riredudod {

struct CatalogueInfo {
    const char* id;       // the setting KAT holds it
    const char* suffix;   // profile name + suffix names the profile folder
    const char* label;    // caption of the catalogue label, blanks included
    uint32_t labelColour; // 0xRRGGBB
};

inline constexpr int CatalogueCount = 4;

bool IsCatalogueId(const std::string& id);
// The catalogue of an id; an unknown id gives "dtul", which the program loads instead.
const CatalogueInfo& CatalogueOf(const std::string& id);
// "__ul", "__tr", "__mo" or "__hu".
std::string CatalogueSuffix(const std::string& id);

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

/*
 * Holds the fixed tables of catalogues, subjects and question files, and answers lookups on them.
 * ColumnOf turns a catalogue id into one index that selects both the Table row and the FileTable
 * column, so both tables must list the catalogues in the same order. Profile paths are built from
 * the profile name plus the catalogue's suffix. The continuation path is built from the profile
 * file's path. An unknown id falls back to the first catalogue instead of failing.
 */
#include "catalogue.h"

#include "constants.h"

namespace riredudod {

namespace {

// Label captions keep their odd spacing: the label is centred and these blanks pad it. The
// page header of a printed sheet shows the sheet names with their blanks as well.
const std::array<CatalogueInfo, CatalogueCount> Table = {{
    {CatalogueUltralight, "__ul", " UL-Flugzeuge | Trikes ", 0xC0DCC0, "UL-Flugzeuge u. Trike"},
    {CatalogueGyroplane, "__tr", "       Tragschrauber        ", 0xFFFBF0, "Tragschrauber      "},
    {CatalogueParamotor, "__mo", "         Motorschirm          ", 0xA6CAF0, "Motorschirm        "},
    {CatalogueHelicopter, "__hu", "     UL-Hubschrauber     ", 0xC0C0C0, "UL-Hubschrauber    "},
}};

// Columns as in SubjectInfo.
constexpr std::array<SubjectInfo, SubjectCount> SubjectTable = {{
    {Flugfunk, "Flugfunk", "Flugfunk", "Flugfunk", "Flugfunk", "Flugfunk"},
    {Technik, "Technik", "Technik", "Technik", "Technik", "Technik"},
    {Pyrotechnik, "Pyrotechnik", "Pyrotechnik", "Pyrotechnik", "Pyrotechnik", "Pyrotechnik"},
    {Navigation, "Navigation", "Navigation", "Navigation", "Navigation", "Navigation"},
    {NavAufgabe, "Nav-Aufgabe", "Nav-Aufgabe", "NavAufgabe", "NavAufgabe", "NavAufgabe"},
    {Meteorologie, "Meteorologie", "Meteorologie", "Meteorologie", "Meteorologie", "Meteorologie"},
    {Luftrecht, "Luftrecht", "Luftrecht", "Luftrecht", "Luftrecht", "Luftrecht"},
    {Verhalten, "Verhalten i. b. F.", "Verhalten", "Verhalten", "Verhalten i. B. F.", "Verhalten i. b. F."},
    {Leistung, "M. Leistungsver.", "Leistung", "M.Leistung.", "M. Leistungsvermögen", "M. Leistungsverm."},
}};

// The static_assert below runs this at compile time, so a reordered row stops the build instead of
// giving a subject another subject's captions.
constexpr bool RowsInSubjectOrder()
{
    for (int s = 0; s < SubjectCount; ++s) {
        if (SubjectTable[static_cast<std::size_t>(s)].id != s)
            return false;
    }
    return true;
}
static_assert(RowsInSubjectOrder(), "row s of the subject table must be subject s");

// Rows in SubjectIndex order, one column per catalogue in the order of Table.
const char* const FileTable[SubjectCount][CatalogueCount] = {
    {"Flugfunk.dat", "Flugfunk.dat", "Flugfunk.dat", "Flugfunk.dat"},
    {"Technik 3ax_Trike.dat", "Technik TS.dat", "Technik MS.dat", "Technik Hubschrauber.dat"},
    {"Pyrotechnik.dat", "Pyrotechnik.dat", "Pyrotechnik.dat", "Pyrotechnik.dat"},
    {"Navigation.dat", "Navigation.dat", "Navigation MS.dat", "Navigation.dat"},
    {"Navaufgabe Katalog.dat", "Navaufgabe Katalog.dat", "Navigationsaufgabe MS.dat", "Navaufgabe Katalog.dat"},
    {"Meteorologie.dat", "Meteorologie.dat", "Meteorologie.dat", "Meteorologie.dat"},
    {"Luftrecht.dat", "Luftrecht.dat", "Luftrecht MS.dat", "Luftrecht.dat"},
    {"VibF 3ax_Trike.dat", "VibF TS.dat", "VibF MS.dat", "VibF Hubschrauber.dat"},
    {"MLver 3ax_Trike.dat", "MLver TS.dat", "MLver MS.dat", "MLver Hubschrauber.dat"},
};

// An unknown id gives 0, the first column, which is how CatalogueOf and CatalogueFileNames fall
// back.
std::size_t ColumnOf(const std::string& id)
{
    for (std::size_t i = 0; i < Table.size(); ++i) {
        if (id == Table[i].id)
            return i;
    }
    return 0;
}

// Folder names are UTF-8: a character may take several bytes.
std::string WithoutLastCharacters(const std::string& text, int count)
{
    // Each step drops one byte, then any continuation bytes (10xxxxxx) before it, so a whole
    // character goes. For "Jörg__ul" and count 4, "__ul" goes and "Jörg" remains. A count above
    // the character total gives the empty string.
    std::size_t end = text.size();
    for (int i = 0; i < count && end > 0; ++i) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
    }
    return text.substr(0, end);
}

} // namespace

bool IsCatalogueId(const std::string& id)
{
    for (const CatalogueInfo& info : Table) {
        if (id == info.id)
            return true;
    }
    return false;
}

const CatalogueInfo& CatalogueOf(const std::string& id)
{
    return Table[ColumnOf(id)];
}

std::string CatalogueSuffix(const std::string& id)
{
    return CatalogueOf(id).suffix;
}

const std::array<SubjectInfo, SubjectCount>& Subjects()
{
    return SubjectTable;
}

std::vector<std::string> CatalogueFileNames(const std::string& id)
{
    // One column serves every row, so the names come out in SubjectIndex order: for "mosh" the
    // Technik row gives "data/Technik MS.dat".
    const std::size_t column = ColumnOf(id);
    std::vector<std::string> names;
    names.reserve(SubjectCount);
    for (const auto& row : FileTable)
        names.push_back(std::string("data/") + row[column]);
    return names;
}

const std::array<const char*, CatalogueCount>& ProfileCreationSuffixes()
{
    // This order differs from Table's, so it cannot index Table or FileTable.
    static const std::array<const char*, CatalogueCount> order = {"__ul", "__hu", "__mo", "__tr"};
    return order;
}

std::optional<std::string> ProfileNameOfFolder(const std::string& folder)
{
    for (const CatalogueInfo& info : Table) {
        // The suffix may match anywhere, yet the last four characters are always the ones removed.
        if (folder.find(info.suffix) != std::string::npos)
            return WithoutLastCharacters(folder, 4);
    }
    return std::nullopt;
}

std::string RelativeProfileFile(const std::string& suffixedName)
{
    // For "Anna__ul" this gives "profile/Anna__ul/Anna__ul.pfl".
    return std::string(ProfileSubfolder) + suffixedName + "/" + suffixedName + ".pfl";
}

std::string RelativeProfileFile(const std::string& profileName, const std::string& catalogueId)
{
    return RelativeProfileFile(profileName + CatalogueSuffix(catalogueId));
}

std::string ContinuationFile(const std::string& profileFile)
{
    // "x.pfl" becomes "x.pflc" in the same folder.
    return profileFile + "c";
}

} // namespace riredudod

/*
 * Tests the catalogue table and the profile path helpers. Each id gives a profile suffix, label,
 * label colour, sheet name and nine question files under data/; an id that is not exactly one of
 * the four known ones gets everything of "dtul". The profile helpers build a profile's folder and
 * file from a name and suffix, and read the name back from a folder name.
 */
#include "catalogue.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

using namespace riredudod;

// expectedId differs from id only for ids the table does not know.
struct CatalogueCase {
    std::string id;
    std::string expectedId; // the catalogue the id stands for
    std::string suffix;
    std::string label;
    uint32_t colour;
    std::string technik; // subject 1's file, which differs in every catalogue
    std::string sheetName;
};

class CatalogueTableTest : public ::testing::TestWithParam<CatalogueCase> {};

TEST_P(CatalogueTableTest, IdGivesItsSuffixLabelAndFiles)
{
    const CatalogueCase& c = GetParam();
    // IsCatalogueId holds exactly when the id needs no fallback.
    EXPECT_EQ(IsCatalogueId(c.id), c.id == c.expectedId);
    EXPECT_EQ(CatalogueOf(c.id).id, c.expectedId);
    EXPECT_EQ(CatalogueSuffix(c.id), c.suffix);
    EXPECT_EQ(CatalogueOf(c.id).label, c.label);
    EXPECT_EQ(CatalogueOf(c.id).labelColour, c.colour);
    EXPECT_EQ(CatalogueOf(c.id).sheetName, c.sheetName);
    const std::vector<std::string> files = CatalogueFileNames(c.id);
    // Nine files per catalogue; beyond the size only the files of subjects 0, 1 and 5 are checked.
    ASSERT_EQ(files.size(), 9u);
    EXPECT_EQ(files[1], "data/" + c.technik);
    EXPECT_EQ(files[0], "data/Flugfunk.dat");
    EXPECT_EQ(files[5], "data/Meteorologie.dat");
}

// The last three ids fall back, so empty, upper-case and trailing-blank ids are not matched
// loosely; labels and sheet names keep their padding blanks, which the comparison checks exactly.
INSTANTIATE_TEST_SUITE_P(
    Ids, CatalogueTableTest,
    ::testing::Values(
        CatalogueCase{"dtul", "dtul", "__ul", " UL-Flugzeuge | Trikes ", 0xC0DCC0, "Technik 3ax_Trike.dat",
                      "UL-Flugzeuge u. Trike"},
        CatalogueCase{"tsch", "tsch", "__tr", "       Tragschrauber        ", 0xFFFBF0, "Technik TS.dat",
                      "Tragschrauber      "},
        CatalogueCase{"mosh", "mosh", "__mo", "         Motorschirm          ", 0xA6CAF0, "Technik MS.dat",
                      "Motorschirm        "},
        CatalogueCase{"ulhu", "ulhu", "__hu", "     UL-Hubschrauber     ", 0xC0C0C0, "Technik Hubschrauber.dat",
                      "UL-Hubschrauber    "},
        CatalogueCase{"", "dtul", "__ul", " UL-Flugzeuge | Trikes ", 0xC0DCC0, "Technik 3ax_Trike.dat",
                      "UL-Flugzeuge u. Trike"},
        CatalogueCase{"MOSH", "dtul", "__ul", " UL-Flugzeuge | Trikes ", 0xC0DCC0, "Technik 3ax_Trike.dat",
                      "UL-Flugzeuge u. Trike"},
        CatalogueCase{"mosh ", "dtul", "__ul", " UL-Flugzeuge | Trikes ", 0xC0DCC0, "Technik 3ax_Trike.dat",
                      "UL-Flugzeuge u. Trike"}));

TEST(CatalogueFileNames, WholeColumnsOfTwoCatalogues)
{
    // Every file lies under data/; the two catalogues share only the Flugfunk, Pyrotechnik and
    // Meteorologie files.
    EXPECT_EQ(CatalogueFileNames("dtul"),
              (std::vector<std::string>{"data/Flugfunk.dat", "data/Technik 3ax_Trike.dat", "data/Pyrotechnik.dat",
                                        "data/Navigation.dat", "data/Navaufgabe Katalog.dat", "data/Meteorologie.dat",
                                        "data/Luftrecht.dat", "data/VibF 3ax_Trike.dat", "data/MLver 3ax_Trike.dat"}));
    EXPECT_EQ(CatalogueFileNames("mosh"),
              (std::vector<std::string>{"data/Flugfunk.dat", "data/Technik MS.dat", "data/Pyrotechnik.dat",
                                        "data/Navigation MS.dat", "data/Navigationsaufgabe MS.dat",
                                        "data/Meteorologie.dat", "data/Luftrecht MS.dat", "data/VibF MS.dat",
                                        "data/MLver MS.dat"}));
    EXPECT_EQ(CatalogueFileNames("tsch")[7], "data/VibF TS.dat");
    EXPECT_EQ(CatalogueFileNames("ulhu")[8], "data/MLver Hubschrauber.dat");
    // "ulhu" shares the Navaufgabe file of "dtul".
    EXPECT_EQ(CatalogueFileNames("ulhu")[4], "data/Navaufgabe Katalog.dat");
}

TEST(CatalogueProfiles, FilePathsOfAProfile)
{
    // A name that already ends in a suffix is taken as is; a name and an id get the id's suffix,
    // and the folder and file both carry the full name.
    EXPECT_EQ(RelativeProfileFile("Max__tr"), "profile/Max__tr/Max__tr.pfl");
    EXPECT_EQ(RelativeProfileFile("Max", "tsch"), "profile/Max__tr/Max__tr.pfl");
    EXPECT_EQ(RelativeProfileFile("J\xC3\xBCrgen", "ulhu"), "profile/J\xC3\xBCrgen__hu/J\xC3\xBCrgen__hu.pfl");
    // No profile name yet: the suffix alone names the folder.
    EXPECT_EQ(RelativeProfileFile("", "dtul"), "profile/__ul/__ul.pfl");
    // An unknown id falls back to "__ul" here too.
    EXPECT_EQ(RelativeProfileFile("Eva", "other"), "profile/Eva__ul/Eva__ul.pfl");
    // The continuation file is the profile path with "c" appended.
    EXPECT_EQ(ContinuationFile("/data/profile/Max__ul/Max__ul.pfl"), "/data/profile/Max__ul/Max__ul.pflc");
    // The suffixes offered when a profile is created, in this order.
    EXPECT_EQ(std::vector<std::string>(ProfileCreationSuffixes().begin(), ProfileCreationSuffixes().end()),
              (std::vector<std::string>{"__ul", "__hu", "__mo", "__tr"}));
}

TEST(CatalogueProfiles, ProfileNameOfAFolder)
{
    // A folder whose name holds none of the four lower-case suffixes is no profile and gives
    // nullopt; "__tr" alone gives the empty name.
    const std::pair<std::string, std::optional<std::string>> cases[] = {
        {"Max__ul", "Max"},
        {"anna__hu", "anna"},
        {"\xC3\x96zlem__mo", "\xC3\x96zlem"},
        {"__tr", ""},
        {"plain", std::nullopt},
        {"Max_ul", std::nullopt},
        {"Max__UL", std::nullopt},
        // A suffix anywhere counts; the last four characters go, multi-byte ones whole.
        {"a__ulbcde", "a__ul"},
        {"a__ul\xC3\xB6\xC3\xBC", "a__"},
    };
    for (const auto& [folder, name] : cases)
        EXPECT_EQ(ProfileNameOfFolder(folder), name) << folder;
}

#pragma once
// Test helpers: write question files and whole catalogue folders from tables of questions.
#include "catalogue.h"
#include "qdata.h"
#include "structs.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace testsupport {

inline QDATA_STRUCT Question(const std::string& text, const std::string& key1, const std::string& key2 = "")
{
    QDATA_STRUCT q;
    q.question = text;
    q.answers = {"A " + text + " a", "B " + text + " b", "C " + text + " c", "D " + text + " d"};
    q.key1 = key1;
    q.key2 = key2;
    return q;
}

// n questions "<prefix> 0" .. "<prefix> n-1", all with key "A".
inline std::vector<QDATA_STRUCT> Questions(int n, const std::string& prefix = "Frage")
{
    std::vector<QDATA_STRUCT> list;
    for (int i = 0; i < n; ++i)
        list.push_back(Question(prefix + " " + std::to_string(i), "A"));
    return list;
}

inline void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline void WriteQuestionFile(const std::filesystem::path& path, const std::vector<QDATA_STRUCT>& questions)
{
    WriteBytes(path, QDATA::BuildQuestionFile(questions));
}

// Writes <folder>/data/<file> for each of the nine subjects of the catalogue; subjects beyond
// the table's size get no file.
inline void WriteCatalogue(const std::filesystem::path& folder, const std::string& catalogueId,
                           const std::vector<std::vector<QDATA_STRUCT>>& subjects)
{
    const std::vector<std::string> names = riredudod::CatalogueFileNames(catalogueId);
    for (std::size_t s = 0; s < subjects.size() && s < names.size(); ++s)
        WriteQuestionFile(folder / names[s], subjects[s]);
}

// Changes the working directory for the lifetime of the object.
class ScopedWorkingDirectory {
public:
    explicit ScopedWorkingDirectory(const std::filesystem::path& dir) : old_(std::filesystem::current_path())
    {
        std::filesystem::current_path(dir);
    }
    ~ScopedWorkingDirectory() { std::filesystem::current_path(old_); }

private:
    std::filesystem::path old_;
};

} // namespace testsupport

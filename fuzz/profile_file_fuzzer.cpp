// Feeds arbitrary bytes to the profile-file reader and checks what it keeps.
#include "constants.h"
#include "historyfile.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    SAVEANALYSE_STRUCT save;
    save.history.resize(riredudod::SubjectCount);
    riredudod::ParseHistoryFile(std::string(reinterpret_cast<const char*>(data), size), save);

    if (save.history.size() != static_cast<std::size_t>(riredudod::SubjectCount)
        || save.profileName.size() > riredudod::MaxStringLength
        || save.profileDate.size() > riredudod::MaxStringLength)
        std::abort();
    // Every record costs at least its two numbers in the file.
    std::size_t records = 0;
    for (const auto& list : save.history) {
        records += list.size();
        for (const SAVEDATA_STRUCT& r : list)
            if (r.date.size() > riredudod::MaxStringLength || r.asked != 0)
                std::abort();
    }
    if (records * 8 > size)
        std::abort();
    return 0;
}

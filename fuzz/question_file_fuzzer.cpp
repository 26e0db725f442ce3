// Feeds arbitrary bytes to the question-file loader.
#include "constants.h"
#include "errorreport.h"
#include "qdata.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

// The temp file's path, filled once by LLVMFuzzerInitialize and reused for every input; a
// function-local static, so it exists before its first caller reaches it.
std::string& TempPath()
{
    static std::string path;
    return path;
}

void RemoveTemp() { ::unlink(TempPath().c_str()); }

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Every error report is dropped, so the loader's reports on bad input go nowhere.
    riredudod::SetErrorHandler([](const std::string&, const std::string&) {});
    // mkstemp replaces the six X's with a unique suffix and creates the file; the descriptor is
    // closed at once because each input reopens the file by name.
    char name[] = "/tmp/riredudod-fuzz-XXXXXX";
    const int fd = ::mkstemp(name);
    if (fd < 0)
        std::abort();
    ::close(fd);
    TempPath() = name;
    // RemoveTemp deletes the file when the process exits normally.
    std::atexit(RemoveTemp);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The loader reads from a file, so the input goes through one.
    FILE* out = std::fopen(TempPath().c_str(), "wb");
    if (!out)
        std::abort();
    // An empty input writes nothing, but "wb" has already truncated the file to zero bytes.
    if (size > 0 && std::fwrite(data, 1, size, out) != size)
        std::abort();
    std::fclose(out);

    QDATA catalogue;
    const int32_t count = catalogue.LoadQuestionFile(TempPath());
    // A negative count cast to size_t becomes huge, so it fails this check.
    if (catalogue.subjects.size() != 1 || static_cast<std::size_t>(count) != catalogue.subjects[0].size())
        std::abort();
    for (const QDATA_STRUCT& q : catalogue.subjects[0]) {
        // Every loaded string must stay within MaxStringLength, and key2 may hold at most one
        // character.
        if (q.question.size() > riredudod::MaxStringLength || q.key1.size() > riredudod::MaxStringLength
            || q.key2.size() > 1)
            std::abort();
        for (const std::string& a : q.answers)
            if (a.size() > riredudod::MaxStringLength)
                std::abort();
    }
    return 0;
}

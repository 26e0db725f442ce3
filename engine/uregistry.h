#pragma once
#include <chrono>
#include <map>
#include <memory>
#include <string>

class QObject;
class QString;

namespace riredudod {
// How long a use of the settings store waits for another program's lock on the settings file,
// which a write holds for a few milliseconds. The user waits meanwhile.
inline constexpr std::chrono::milliseconds SettingsLockWait{2000};
} // namespace riredudod

// The settings store: string values under one per-user key, read with an empty default
// that is created when missing, written to disk at once. Backed by QSettings in INI format
// (organisation "Zerezazud", application "Riredudod", group "1.00"); tests point it at a
// temporary folder with QSettings::setPath. A store file that Qt cannot read is reported
// and put aside when the store is created, and the store starts empty. Where something other
// than a regular file stands in the file's place, that is reported once and the settings live
// in memory for the rest of the run, starting empty. The same where Qt's lock file beside it
// would hold a write: a lock file left by a writer that is gone is removed, as is one that nobody
// holds and that is older than Qt's own limit of 30 seconds; one that another program holds is
// waited for up to SettingsLockWait, and one that no writer has named yet until it counts as
// left over. Where it stays, cannot be removed, is not a regular file or cannot be read, the
// settings in memory start with the values the file holds.
class RegistryAccess {
public:
    explicit RegistryAccess(const std::string& keyPath);
    ~RegistryAccess();

    std::string ReadValue(const std::string& name); // UTF-8
    void WriteValue(const std::string& name, const std::string& text);
    // Whether a use of the store has found that the settings live in memory for the rest of the
    // run, so that no change of this run is saved.
    bool KeepsInMemory() const { return inMemory; }

private:
    // The store file's name; empty once the settings live in memory.
    QString StoreFile();

    std::string keyPath;
    bool inMemory = false;
    std::map<std::string, std::string> memory;
    bool createFailureReported = false;
    // Set while a failed write has been reported and the program has not yet gone back to its
    // event loop: one action that stores several values reports the failure once.
    bool writeFailureReported = false;
    std::unique_ptr<QObject> rearmContext; // cancels a pending re-arm when the store goes
};

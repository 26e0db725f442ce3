#include "uregistry.h"

#include "constants.h"
#include "errorreport.h"
#include "lockfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <thread>

using namespace riredudod;

namespace {

// The last three parts of the key path name organisation, application and group
// ("/SOFTWARE/Zerezazud/Riredudod/1.00"), so the file lives where the key path says.
struct StoreLocation {
    QString organisation = QStringLiteral("Zerezazud");
    QString application = QStringLiteral("Riredudod");
    QString group = QStringLiteral("1.00");
};

StoreLocation LocationOf(const std::string& keyPath)
{
    StoreLocation where;
    const QStringList parts = QString::fromStdString(keyPath).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (parts.size() >= 3) {
        where.organisation = parts.at(parts.size() - 3);
        where.application = parts.at(parts.size() - 2);
        where.group = parts.at(parts.size() - 1);
    }
    return where;
}

// Qt reads the store file while it creates the store, so its name must be known before: a
// store of a format that no file has lies where the INI file lies (the XDG config folder, or
// the folder a test gave QSettings::setPath) and reads nothing.
QString StoreFileName(const StoreLocation& where)
{
    static const QString ending = QStringLiteral("riredudod-name");
    static const QSettings::Format nameOnly = QSettings::registerFormat(
        ending, [](QIODevice&, QSettings::SettingsMap&) { return true; },
        [](QIODevice&, const QSettings::SettingsMap&) { return false; });
    QString name = QSettings(nameOnly, QSettings::UserScope, where.organisation, where.application).fileName();
    name.chop(ending.size());
    return name + QStringLiteral("ini");
}

// Only the store's own file is read: Qt's fallback files (one for the whole organisation and
// the system-wide ones) are no part of the store and could block as well.
std::unique_ptr<QSettings> OpenStore(const QString& file, const QString& group)
{
    auto settings = std::make_unique<QSettings>(file, QSettings::IniFormat);
    settings->beginGroup(group);
    return settings;
}

// Writes pending changes to disk now; false when the file could not be written.
bool Flush(QSettings& settings)
{
    settings.sync();
    if (settings.status() != QSettings::FormatError)
        return settings.status() == QSettings::NoError;
    // A damaged file was read: the status keeps that first error even when the write then
    // succeeded (or failed). A fresh store tells: it syncs cleanly once the file was
    // rewritten, and tries the still pending change again otherwise.
    QSettings again(settings.fileName(), QSettings::IniFormat);
    again.sync();
    return again.status() == QSettings::NoError;
}

// A store file that Qt cannot read would look like a first start, and the next write would
// replace it. It is put aside under a name of its own before anything is written, and the
// program goes on with the defaults.
void KeepDamagedStore(const QString& file)
{
    {
        QSettings settings(file, QSettings::IniFormat);
        // Qt parses a section when it is first read; reading every key finds damage anywhere.
        settings.allKeys();
        if (settings.status() != QSettings::FormatError)
            return;
    }
    const QString ending = QStringLiteral(".beschädigt");
    QString kept = file + ending;
    for (int n = 2; QFileInfo::exists(kept) || QFileInfo(kept).isSymLink(); ++n)
        kept = file + ending + QLatin1Char('-') + QString::number(n);
    // Where the file cannot be renamed, Qt cannot replace it either: it writes through a
    // temporary file in the same folder.
    const std::string keptText = QFile::rename(file, kept) ? "Sie wurde als " + kept.toStdString() + " aufbewahrt. "
                                                           : std::string("Sie konnte nicht aufbewahrt werden. ");
    ReportError("Die Einstellungsdatei " + file.toStdString() + " ist beschädigt und kann nicht gelesen werden. " +
                    keptText + "Das Programm beginnt mit den Grundeinstellungen.",
                ErrorCaption);
}

// Qt writes the store under the lock file beside it and waits for that lock without end while
// it cannot take it. It takes the lock only when no lock file stands there; otherwise it waits
// for the file to go, and removes one it judges stale only through a second lock file beside
// it, which it reads and creates in turn (a FIFO there holds it inside open()), and only where
// it may remove files from the folder. So before each use of the store, the store itself makes
// sure no lock file stands in Qt's way, without ever waiting for good.
enum class StoreLock {
    Free,     // no lock file in Qt's way: Qt takes the lock, or fails, at once
    NotAFile, // not a regular file, or one that cannot be read
    InUse,    // held by another program for longer than the store waits
    LeftOver, // left over, but it cannot be removed from the settings folder
};

struct StoreLockFound {
    StoreLock lock = StoreLock::Free;
    int error = 0; // the system's error number behind LeftOver
};

// Qt's own stale-lock time: it takes over a lock file this old, counted either way, whatever
// the file says, so the store need not keep it either.
constexpr std::chrono::seconds QtStaleLockTime{30};
constexpr std::chrono::milliseconds LockPollInterval{10};

// Looks until no lock file stands in Qt's way: for SettingsLockWait at most, as another
// program's write holds the lock for a few milliseconds, and for a file that no writer has
// named yet until it counts as left over.
StoreLockFound ClearStoreLock(const QString& lockFile)
{
    const std::string path = QFile::encodeName(lockFile).toStdString();
    const auto now = [] { return std::chrono::steady_clock::now(); };
    auto deadline = now() + riredudod::SettingsLockWait;
    for (;;) {
        const LockFileLook look = LookAtLockFile(path, QtStaleLockTime);
        switch (look.state) {
        // Where none can be seen, Qt cannot see one either: it makes its own or fails at once.
        case LockFileState::None:
        case LockFileState::Unseen: return {StoreLock::Free};
        case LockFileState::NotAFile:
        case LockFileState::Unreadable: return {StoreLock::NotAFile};
        case LockFileState::LeftOver: return {StoreLock::LeftOver, look.error};
        case LockFileState::Gone: continue;
        // A lock on another computer is kept as one here is: only its age tells, as it tells Qt.
        case LockFileState::Held:
        case LockFileState::OtherHost: break;
        }
        // A file that no writer has named yet is looked at until it counts as left over, and a
        // writer that names it meanwhile has as long as that took.
        if (look.leftOverIn > std::chrono::milliseconds(0))
            deadline = std::max(deadline, now() + look.leftOverIn);
        else if (now() >= deadline)
            return {StoreLock::InUse};
        std::this_thread::sleep_for(LockPollInterval);
    }
}

std::string LockReport(const StoreLockFound& found, const QString& lockFile)
{
    const std::string name = "Die Sperrdatei " + lockFile.toStdString() + " der Einstellungen ";
    const std::string memory =
        " Das Programm arbeitet mit den gespeicherten Einstellungen und speichert Änderungen nicht.";
    const std::string wayOut = " Wenn kein anderes Riredudod läuft, dürfen Sie die Sperrdatei löschen.";
    switch (found.lock) {
    case StoreLock::NotAFile:
        return name + "ist keine gewöhnliche Datei oder kann nicht gelesen und geschrieben werden." + memory + wayOut;
    case StoreLock::InUse: return name + "wird von einem anderen Programm gehalten." + memory + wayOut;
    case StoreLock::LeftOver:
        return name +
               "ist von einem früheren Lauf übrig geblieben und kann nicht entfernt werden, weil der Ordner der "
               "Einstellungen nicht beschrieben werden kann." +
               memory +
               (RefusedByRights(found.error) ? " Wer im Ordner der Einstellungen Dateien löschen darf, kann die "
                                               "Sperrdatei entfernen; nach einem Neustart speichert das Programm "
                                               "Änderungen wieder."
                                             : "");
    case StoreLock::Free: break;
    }
    return {};
}

// The values the store file holds, for a run that keeps them in memory; none when there is no
// file or Qt cannot read it. Qt keeps a change that a failed write of this run left pending
// under the file's name as given (links unresolved), and writes it, under the lock that stands
// in the way, the next time that name is opened. Through /proc/self/root the same file has a
// name of its own with nothing pending, and a read alone takes no lock.
std::map<std::string, std::string> ReadStore(const QString& file, const QString& group)
{
    std::map<std::string, std::string> values;
    const QString unpending = QStringLiteral("/proc/self/root") + QFileInfo(file).absoluteFilePath();
    if (!QFileInfo(file).isFile() || !QFileInfo(unpending).isFile())
        return values;
    const std::unique_ptr<QSettings> settings = OpenStore(unpending, group);
    for (const QString& key : settings->childKeys())
        values[key.toStdString()] = settings->value(key).toString().toStdString();
    if (settings->status() != QSettings::NoError)
        values.clear();
    return values;
}

} // namespace

RegistryAccess::RegistryAccess(const std::string& keyPath) : keyPath(keyPath), rearmContext(std::make_unique<QObject>())
{
    const QString file = StoreFile();
    if (!file.isEmpty())
        KeepDamagedStore(file);
}

RegistryAccess::~RegistryAccess() = default;

QString RegistryAccess::StoreFile()
{
    if (inMemory)
        return {};
    const QString file = StoreFileName(LocationOf(keyPath));
    // A FIFO would hold the program inside open() for good, and Qt would write its file in
    // place of a folder, device or socket, or where a link that leads nowhere points. Where
    // nothing can be seen (no file yet, a folder that cannot be read), Qt reports the failure.
    const QFileInfo info(file);
    if (!info.isFile() && (info.exists() || info.isSymLink())) {
        inMemory = true;
        ReportError("Die Einstellungsdatei " + file.toStdString() +
                        " ist keine gewöhnliche Datei und kann nicht gelesen werden. Das Programm beginnt mit den "
                        "Grundeinstellungen und speichert Änderungen nicht.",
                    ErrorCaption);
        return {};
    }
    // Looked at before every use, not only before writes: a store that Qt opens first writes
    // any change that an earlier write left pending. Reading takes no lock, so a run that
    // cannot write goes on with the settings as they are.
    const QString lockFile = file + QStringLiteral(".lock");
    const StoreLockFound found = ClearStoreLock(lockFile);
    if (found.lock != StoreLock::Free) {
        inMemory = true;
        memory = ReadStore(file, LocationOf(keyPath).group);
        ReportError(LockReport(found, lockFile), ErrorCaption);
        return {};
    }
    return file;
}

std::string RegistryAccess::ReadValue(const std::string& name)
{
    const QString file = StoreFile();
    if (file.isEmpty())
        return memory[name];
    const std::unique_ptr<QSettings> settings = OpenStore(file, LocationOf(keyPath).group);
    const QString key = QString::fromStdString(name);
    if (!settings->contains(key)) {
        settings->setValue(key, QString());
        // Creating a missing value is a side effect of reading; a store that cannot take it
        // is reported once, not at every read of the start-up.
        if (!Flush(*settings) && !createFailureReported) {
            createFailureReported = true;
            ReportCannotWrite(settings->fileName().toStdString());
        }
    }
    return settings->value(key).toString().toStdString();
}

void RegistryAccess::WriteValue(const std::string& name, const std::string& text)
{
    const QString file = StoreFile();
    if (file.isEmpty()) {
        memory[name] = text;
        return;
    }
    const std::unique_ptr<QSettings> settings = OpenStore(file, LocationOf(keyPath).group);
    settings->setValue(QString::fromStdString(name), QString::fromStdString(text));
    if (Flush(*settings)) {
        writeFailureReported = false;
        return;
    }
    if (writeFailureReported)
        return;
    writeFailureReported = true;
    ReportCannotWrite(settings->fileName().toStdString());
    // Posted once the report is done, so a message box's own event loop cannot re-arm it
    // within the same action.
    QTimer::singleShot(0, rearmContext.get(), [this] { writeFailureReported = false; });
}

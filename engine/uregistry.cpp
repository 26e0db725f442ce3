#include "uregistry.h"

#include "constants.h"
#include "errorreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QTimer>

#include <memory>
#include <sys/stat.h>
#include <unistd.h>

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

// Qt writes the store under a lock file beside it, and waits for that lock for good while it
// cannot take it: where something other than a regular file stands there (reading a FIFO
// waits for its other end, and a folder is never removed), or a file this process cannot both
// read and write, which Qt can then neither judge nor remove.
bool StoreLockBlocks(const QString& lockFile)
{
    const QByteArray path = QFile::encodeName(lockFile);
    struct stat found {};
    if (::lstat(path.constData(), &found) != 0)
        return false;
    return !S_ISREG(found.st_mode) || ::access(path.constData(), R_OK | W_OK) != 0;
}

// The values the store file holds, for a run that keeps them in memory; none when there is no
// file or Qt cannot read it. Qt first writes any change that an earlier write of this run
// left pending for the file, under the lock that stands in the way; a copy has none.
std::map<std::string, std::string> ReadStore(const QString& file, const QString& group)
{
    std::map<std::string, std::string> values;
    if (!QFileInfo(file).isFile())
        return values;
    QFile source(file);
    QTemporaryFile copy(QDir::tempPath() + QStringLiteral("/Riredudod.ini.XXXXXX"));
    if (!source.open(QIODevice::ReadOnly) || !copy.open())
        return values;
    const QByteArray bytes = source.readAll();
    if (copy.write(bytes) != bytes.size() || !copy.flush())
        return values;
    const std::unique_ptr<QSettings> settings = OpenStore(copy.fileName(), group);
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
    // Reading takes no lock, so the run goes on with the settings as they are.
    const QString lockFile = file + QStringLiteral(".lock");
    if (StoreLockBlocks(lockFile)) {
        inMemory = true;
        memory = ReadStore(file, LocationOf(keyPath).group);
        ReportError("Die Sperrdatei " + lockFile.toStdString() +
                        " der Einstellungen ist keine gewöhnliche Datei oder kann nicht gelesen und geschrieben "
                        "werden. Das Programm arbeitet mit den gespeicherten Einstellungen und speichert Änderungen "
                        "nicht. Wenn kein anderes Riredudod läuft, dürfen Sie die Sperrdatei löschen.",
                    ErrorCaption);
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

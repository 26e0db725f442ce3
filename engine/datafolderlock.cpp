#include "datafolderlock.h"

#include <QLockFile>
#include <QString>

namespace riredudod {

DataFolderLock::DataFolderLock(const std::string& folder)
    : lock(std::make_unique<QLockFile>(QString::fromStdString(folder) + QLatin1Char('/') +
                                       QLatin1String(LockFileName)))
{
    // Only a lock whose process is gone is stale, not one of a copy that has simply run for
    // more than Qt's default 30 seconds.
    lock->setStaleLockTime(0);
    if (!lock->tryLock(0) && lock->error() == QLockFile::LockFailedError) {
        // A copy killed between creating the file and writing its process id into it leaves a
        // lock that names no process. Removing it fails while a running copy holds it open.
        qint64 pid = 0;
        QString host;
        QString application;
        if (!lock->getLockInfo(&pid, &host, &application) && lock->removeStaleLockFile())
            lock->tryLock(0);
    }
    if (lock->isLocked())
        state = FolderLockState::Taken;
    else if (lock->error() == QLockFile::LockFailedError)
        state = FolderLockState::InUse;
}

DataFolderLock::~DataFolderLock() = default;

} // namespace riredudod

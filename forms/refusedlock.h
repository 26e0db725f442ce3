#pragma once
#include "datafolderlock.h"
#include "messagebox.h"

#include <QString>

namespace riredudod {

// What the user is told when the program cannot hold its data folder, and must end.
struct LockBox {
    QString text;
    QString caption;
    MessageIcon icon;
};

// The box for a lock in the given state (any but Taken), with the system's error number behind
// it (DataFolderLock::Error()), for the data folder given.
LockBox RefusedLockBox(FolderLockState state, int error, const QString& folder);

} // namespace riredudod

#pragma once
// The desktop's shell: opening folders and files, and the per-user data folder.
#include <QString>

#include <functional>

class QObject;

namespace riredudod {

// Opens a local folder or file in the desktop's file browser or viewer. When that fails,
// at once or later, failed runs, unless context is gone by then.
void OpenPath(const QString& path, QObject* context, std::function<void()> failed);
// The caption of the box that names a folder which did not open.
inline constexpr const char* OpenFolderCaption = "Ordner öffnen";

// $APPDATA when it is set, else the XDG data home.
QString AppDataFolder();
// The installed data folder, AppDataFolder() + "/Riredudod", when that folder exists; else empty.
QString InstalledDataFolder();

} // namespace riredudod

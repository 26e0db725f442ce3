#include "shell.h"

#include "platform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>

namespace riredudod {

void Platform::OpenUrl(const QUrl& url, const std::function<void()>& failed)
{
    const auto fail = [failed] {
        if (failed)
            failed();
    };
    if (!url.isLocalFile()) {
        if (!QDesktopServices::openUrl(url))
            fail();
        return;
    }
    // The shell's "not found" is decided here: the opener may show an error of its own or none.
    const QString path = url.toLocalFile();
    const QString program = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (!QFileInfo::exists(path) || program.isEmpty()) {
        fail();
        return;
    }
    // A started opener is no success yet: it ends with an error when no program on this
    // desktop opens the path. It is watched, not waited for, so the windows stay responsive;
    // it may run as long as the program it starts. One still running when the program ends
    // is left running, so the folder the user looks at stays open.
    auto* opener = new QProcess;
    opener->setProgram(program);
    opener->setArguments({path});
    opener->setStandardInputFile(QProcess::nullDevice());
    opener->setStandardOutputFile(QProcess::nullDevice());
    opener->setStandardErrorFile(QProcess::nullDevice());
    QObject::connect(opener, &QProcess::finished, opener, [opener, fail](int code, QProcess::ExitStatus status) {
        if (status != QProcess::NormalExit || code != 0)
            fail();
        opener->deleteLater();
    });
    QObject::connect(opener, &QProcess::errorOccurred, opener, [opener, fail](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        fail();
        opener->deleteLater();
    });
    opener->start();
}

void OpenPath(const QString& path, QObject* context, std::function<void()> failed)
{
    // The failure may come after the opener ended, when the window that asked may be gone.
    CurrentPlatform().OpenUrl(QUrl::fromLocalFile(path), [context = QPointer<QObject>(context), failed] {
        if (context)
            failed();
    });
}

QString AppDataFolder()
{
    const QString appData = qEnvironmentVariable("APPDATA");
    if (!appData.isEmpty())
        return QDir::cleanPath(appData);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString InstalledDataFolder()
{
    const QString folder = AppDataFolder() + QStringLiteral("/Riredudod");
    return QFileInfo(folder).isDir() ? folder : QString();
}

} // namespace riredudod

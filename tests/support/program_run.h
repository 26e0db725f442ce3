#pragma once
// Test helper: the real program (build/riredudod) in a process of its own, on the demo catalogue,
// with its data folder, settings and home in a temporary folder, and a scripted user preloaded
// into it (scripted_user.cpp) who sets up a scene and says "ready". The test ends only this
// process, by its id.
#include "constants.h"
#include "datafolderlock.h"
#include "scrambledstring.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSettings>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <map>
#include <string>

namespace testsupport {

// Signals a process the test started, by its id, only while it runs: the id of a process that
// has ended could name another one, and 0 would name the test's own process group.
inline void SignalOwnProcess(const QProcess& process, int signal)
{
    if (process.state() != QProcess::NotRunning && process.processId() > 0)
        ::kill(static_cast<pid_t>(process.processId()), signal);
}

class ProgramRun {
public:
    // A data folder that holds the profile Max (an empty history, so the unit's block is the only
    // one), and settings that name it and keep the keyboard hint from coming up.
    explicit ProgramRun(bool withProfile = true)
    {
        dataFolder = temp.filePath(QStringLiteral("appdata/Riredudod"));
        QDir().mkpath(dataFolder + QStringLiteral("/profile"));
        QDir().mkpath(temp.filePath(QStringLiteral("home")));
        if (!withProfile)
            return;
        QDir().mkpath(QFileInfo(ProfileFile()).path());
        std::string bytes;
        riredudod::AppendScrambledString(bytes, "Max");
        riredudod::AppendScrambledString(bytes, "01.02.2026");
        WriteFile(ProfileFile(), bytes);
        QSettings settings(temp.filePath(QStringLiteral("config/Zerezazud/Riredudod.ini")), QSettings::IniFormat);
        settings.beginGroup(QStringLiteral("1.00"));
        settings.setValue(QString::fromLatin1(riredudod::ValueProfile), QStringLiteral("Max"));
        settings.setValue(QString::fromLatin1(riredudod::ValueHint), QString::fromLatin1(riredudod::HintOff));
        settings.setValue(QString::fromLatin1(riredudod::ValueMode), QString::fromLatin1(riredudod::ModeSequence));
    }

    ~ProgramRun()
    {
        // Only this test's own process, should a check have failed before it ended.
        Signal(SIGKILL);
        process.waitForFinished(10000);
    }

    // Starts the program with the scripted user's scene and waits until the scene is set.
    bool StartScene(const QString& scene, const QStringList& settings = {}, const char* platform = "offscreen")
    {
        return Start(scene, settings, platform) && WaitForLine("ready");
    }

    // Starts the program with a scene that ends the program itself.
    bool Start(const QString& scene, const QStringList& settings = {}, const char* platform = "offscreen")
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), temp.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), temp.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), temp.filePath(QStringLiteral("share")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), temp.filePath(QStringLiteral("runtime")));
        QDir().mkpath(temp.filePath(QStringLiteral("runtime")));
        QFile::setPermissions(temp.filePath(QStringLiteral("runtime")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        env.insert(QStringLiteral("APPDATA"), temp.filePath(QStringLiteral("appdata")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLatin1(platform));
        env.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(SCRIPTED_USER_LIBRARY));
        env.insert(QStringLiteral("RIREDUDOD_USER"), scene);
        // No desktop session of the test's own reaches the program; a test names one.
        env.remove(QStringLiteral("SESSION_MANAGER"));
        for (const QString& setting : settings)
            env.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(QStringLiteral(DEMO_WORK_DIR));
        process.setProcessChannelMode(QProcess::SeparateChannels);
        if (ignoreHangUp)
            process.setChildProcessModifier([] { ::signal(SIGHUP, SIG_IGN); });
        process.start(QStringLiteral(PROGRAM_FILE), {});
        return process.waitForStarted(10000);
    }

    // What the program said and how it ended, for a failure's message.
    std::string Story()
    {
        QString story = QStringLiteral("said: ") + lines.join(QStringLiteral(" | "));
        if (process.state() == QProcess::NotRunning)
            story += QStringLiteral("; ended with %1 (%2); errors: %3")
                         .arg(process.exitCode())
                         .arg(process.exitStatus() == QProcess::NormalExit ? QStringLiteral("normally")
                                                                          : QStringLiteral("by a signal"))
                         .arg(errors + QString::fromLocal8Bit(process.readAllStandardError()));
        return story.toStdString();
    }

    // Waits for a line of the scripted user's; false when the program ended or a minute passed.
    bool WaitForLine(const QByteArray& line)
    {
        for (int waited = 0; waited < 600; ++waited) {
            while (process.canReadLine()) {
                const QByteArray said = process.readLine().trimmed();
                lines << QString::fromUtf8(said);
                if (said == line)
                    return true;
            }
            if (process.state() == QProcess::NotRunning)
                return false;
            process.waitForReadyRead(100);
        }
        return false;
    }

    void Signal(int signal) const { SignalOwnProcess(process, signal); }

    // Waits for the program to end by itself; its exit status, or -1 when a signal ended it or it
    // did not end within a minute.
    int ExitStatus()
    {
        if (!process.waitForFinished(60000))
            return -1;
        while (process.canReadLine())
            lines << QString::fromUtf8(process.readLine().trimmed());
        errors = QString::fromLocal8Bit(process.readAllStandardError());
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }

    QString ProfileFile() const { return dataFolder + QStringLiteral("/profile/Max__ul/Max__ul.pfl"); }
    QString ContinuationFile() const { return ProfileFile() + QLatin1Char('c'); }
    QString LockFile() const { return dataFolder + QLatin1Char('/') + QLatin1String(riredudod::LockFileName); }

    // What the unit left in the profile's files; an absent file reads "<none>".
    std::map<std::string, std::string> UnitFiles() const
    {
        return {{"profile", Read(ProfileFile())}, {"continuation", Read(ContinuationFile())}};
    }

    static std::string Read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<none>");
    }

    static void WriteFile(const QString& path, const std::string& bytes)
    {
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
    }

    // Started as nohup starts a program: SIGHUP ignored.
    bool ignoreHangUp = false;
    QTemporaryDir temp;
    QString dataFolder;
    QProcess process;
    // What the scripted user said, and the program's own error output once it has ended.
    QStringList lines;
    QString errors;
};

} // namespace testsupport

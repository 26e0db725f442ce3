#pragma once
// Test helper: while it lives, PATH holds only a folder with a stand-in for the desktop's
// opener xdg-open, or none at all. The stand-in notes the path it was given, waits until the
// test lets it end, and ends with the exit code given; the real xdg-open ends with 3 when no
// program on the desktop opens the path.
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <optional>
#include <signal.h>

namespace testsupport {

class FakeOpener {
public:
    // Without an exit code no opener is installed.
    explicit FakeOpener(std::optional<int> exitCode) : previousPath_(qgetenv("PATH"))
    {
        if (exitCode) {
            QFile script(folder_.filePath(QStringLiteral("xdg-open")));
            script.open(QIODevice::WriteOnly);
            // Absolute paths only: PATH leads nowhere else. It gives up waiting after 30 seconds.
            script.write(QStringLiteral("#!/bin/sh\n"
                                        "printf '%s\\n%s' \"$$\" \"$1\" > '%1.new' && /bin/mv '%1.new' '%1'\n"
                                        "i=0\n"
                                        "while [ ! -e '%2' ] && [ $i -lt 300 ]; do /bin/sleep 0.1; i=$((i+1)); done\n"
                                        "exit %3\n")
                             .arg(folder_.filePath(QStringLiteral("opened")), folder_.filePath(QStringLiteral("end")))
                             .arg(*exitCode)
                             .toUtf8());
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(folder_.path()));
    }
    ~FakeOpener() { qputenv("PATH", previousPath_); }
    FakeOpener(const FakeOpener&) = delete;
    FakeOpener& operator=(const FakeOpener&) = delete;

    // True once the opener was started; path is what it was given.
    bool Started(QString* path = nullptr) const
    {
        QFile opened(folder_.filePath(QStringLiteral("opened")));
        if (!opened.open(QIODevice::ReadOnly))
            return false;
        const QList<QByteArray> lines = opened.readAll().split('\n');
        pid_ = lines.value(0).toLongLong();
        if (path)
            *path = QString::fromUtf8(lines.value(1));
        return true;
    }
    // True once the opener, started, has ended and the program has taken note of its end.
    bool Ended() const { return Started() && pid_ > 0 && ::kill(static_cast<pid_t>(pid_), 0) != 0 && errno == ESRCH; }
    // Lets the opener end.
    void End() const
    {
        QFile end(folder_.filePath(QStringLiteral("end")));
        end.open(QIODevice::WriteOnly);
    }

private:
    QTemporaryDir folder_;
    QByteArray previousPath_;
    mutable qint64 pid_ = 0;
};

} // namespace testsupport

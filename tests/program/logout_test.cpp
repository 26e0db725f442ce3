// A logout in a desktop session: the session manager asks the program to save for the shutdown.
// It saves the running unit as "Ja" does and ends, without a box that would hold up the logout.
// The program runs on a real X server (Xvfb), where Qt speaks to the session manager.
#include "program_run.h"

#include <QProcess>

#include <gtest/gtest.h>

#include <csignal>

namespace {

using testsupport::ProgramRun;

// An X server of the test's own, ended by its id.
class XServer {
public:
    XServer()
    {
        xvfb.start(QStringLiteral("Xvfb"), {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                                            QStringLiteral("0"), QStringLiteral("1280x1024x24"),
                                            QStringLiteral("-nolisten"), QStringLiteral("tcp")});
        if (xvfb.waitForStarted(10000) && xvfb.waitForReadyRead(30000))
            display = QStringLiteral(":") + QString::fromLatin1(xvfb.readLine().trimmed());
    }
    ~XServer()
    {
        testsupport::SignalOwnProcess(xvfb, SIGTERM);
        xvfb.waitForFinished(10000);
    }
    QProcess xvfb;
    QString display; // empty when it did not start
};

// The session manager, with the files whose sizes it notes when the program says it has saved.
class SessionManager {
public:
    explicit SessionManager(const QStringList& files)
    {
        manager.start(QStringLiteral(SESSION_MANAGER_PROGRAM), files);
        const QString line = Next();
        if (line.startsWith(QStringLiteral("listening ")))
            address = line.mid(10);
    }
    ~SessionManager()
    {
        testsupport::SignalOwnProcess(manager, SIGTERM);
        manager.waitForFinished(10000);
    }
    // Its next line; empty after a minute without one.
    QString Next()
    {
        for (int waited = 0; waited < 600 && !manager.canReadLine(); ++waited)
            manager.waitForReadyRead(100);
        const QString line = QString::fromUtf8(manager.readLine().trimmed());
        said << line;
        return line;
    }
    // Reads up to the first line that starts so; the line, or empty.
    QString Until(const QString& start)
    {
        for (QString line = Next(); !line.isEmpty(); line = Next())
            if (line.startsWith(start))
                return line;
        return {};
    }
    void Logout() { manager.write("logout\n"); }

    QProcess manager;
    QString address;
    QStringList said;
};

struct LogoutCase {
    const char* scene;
    // Where no box was open, the unit is on disk before the program tells the manager it saved.
    bool savedBeforeDone;
    const char* name;
};

void PrintTo(const LogoutCase& c, std::ostream* os)
{
    *os << c.name;
}

class LogoutTest : public ::testing::TestWithParam<LogoutCase> {};

TEST_P(LogoutTest, SavesTheUnitAsJaDoesAndEndsWithoutHoldingUpTheLogout)
{
    const LogoutCase& c = GetParam();
    XServer x;
    if (x.display.isEmpty())
        GTEST_SKIP() << "Xvfb did not start";
    std::map<std::string, std::string> expected;
    {
        ProgramRun user;
        ASSERT_TRUE(user.Start(QStringLiteral("unit-close-yes")));
        ASSERT_EQ(user.ExitStatus(), 0);
        expected = user.UnitFiles();
    }

    ProgramRun run;
    SessionManager session({run.ProfileFile(), run.ContinuationFile()});
    ASSERT_FALSE(session.address.isEmpty());
    ASSERT_TRUE(run.StartScene(QString::fromLatin1(c.scene),
                               {QStringLiteral("DISPLAY=") + x.display,
                                QStringLiteral("SESSION_MANAGER=") + session.address},
                               "xcb"))
        << run.Story();
    // Joining, it was asked for the local save every program is asked for; that ends nothing.
    ASSERT_FALSE(session.Until(QStringLiteral("joined-save-done")).isEmpty())
        << session.said.join(QLatin1Char('\n')).toStdString();

    session.Logout();
    const QString done = session.Until(QStringLiteral("save-done"));
    ASSERT_FALSE(done.isEmpty()) << session.said.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(session.said.contains(QStringLiteral("interact-request"))) << "a box would hold up the logout";
    const QStringList parts = done.split(QLatin1Char(' '));
    ASSERT_EQ(parts.size(), 4);
    EXPECT_EQ(parts[1], QStringLiteral("1")) << "the program told the session that it could not save";
    if (c.savedBeforeDone) {
        EXPECT_EQ(parts[2].toLongLong(), static_cast<long long>(expected.at("profile").size()));
        EXPECT_EQ(parts[3].toLongLong(), static_cast<long long>(expected.at("continuation").size()));
    }

    EXPECT_EQ(run.ExitStatus(), 0) << run.errors.toStdString();
    EXPECT_EQ(run.UnitFiles(), expected);
    EXPECT_FALSE(QFileInfo::exists(run.LockFile()));
}

INSTANTIATE_TEST_SUITE_P(Scenes, LogoutTest,
                         ::testing::Values(LogoutCase{"unit", true, "duringAUnit"},
                                           LogoutCase{"unit-close", false, "whileTheSaveQuestionIsOpen"}),
                         [](const ::testing::TestParamInfo<LogoutCase>& info) { return std::string(info.param.name); });

} // namespace

#pragma once
// A fixture for the program's windows: a temporary work folder with a small catalogue as
// the working directory, a data folder under a temporary $APPDATA, a temporary settings
// store and scripted message boxes.
#include "catalogue_fixture.h"
#include "constants.h"
#include "globalwindows.h"
#include "scrambledstring.h"
#include "scripted_platform.h"
#include "uregistry.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRadioButton>
#include <QSettings>
#include <QStringList>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace testsupport {

// Every file below a folder with its bytes, by path, to see what was written there.
inline std::map<QString, std::string> FolderContents(const QString& folder)
{
    std::map<QString, std::string> contents;
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        contents[path] = file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string("<unreadable>");
    }
    return contents;
}

// A setting's text as part of a test name: letters and digits stay, anything else becomes
// "_", and an empty text reads "empty".
inline std::string NamePart(const std::string& text)
{
    if (text.empty())
        return "empty";
    std::string name = text;
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            c = '_';
    return name;
}

// The radio buttons of a group box as the user reads them, from top to bottom.
inline std::vector<QRadioButton*> RadiosTopToBottom(const QWidget* box)
{
    std::vector<QRadioButton*> radios;
    for (QRadioButton* radio : box->findChildren<QRadioButton*>())
        radios.push_back(radio);
    std::sort(radios.begin(), radios.end(),
              [](const QRadioButton* a, const QRadioButton* b) { return a->y() < b->y(); });
    return radios;
}

// The titles of the program's windows on the screen, as a user would list them.
inline QStringList VisibleWindowTitles()
{
    QStringList titles;
    for (const QWidget* window : QApplication::topLevelWidgets())
        if (window->isVisible())
            titles << (window->windowTitle().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                                       : window->windowTitle());
    return titles;
}

// Question counts of the fixture's catalogue, per subject.
inline const std::vector<int32_t> FixtureCounts = {3, 4, 2, 5, 1, 3, 6, 2, 4};

// One history block: the date and (right, wrong) per subject.
struct HistoryBlock {
    std::string date;
    std::vector<std::pair<int32_t, int32_t>> rightWrong;
};

class WindowFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(temp.isValid());
        work = temp.filePath(QStringLiteral("work"));
        appData = temp.filePath(QStringLiteral("appdata"));
        dataFolder = appData + QStringLiteral("/Riredudod");
        QDir().mkpath(work);
        QDir().mkpath(dataFolder);
        qputenv("APPDATA", appData.toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, temp.filePath(QStringLiteral("settings")));
        for (const char* id : {riredudod::CatalogueUltralight, riredudod::CatalogueGyroplane,
                               riredudod::CatalogueParamotor, riredudod::CatalogueHelicopter})
            WriteFixtureCatalogue(id);
        cwd = std::make_unique<ScopedWorkingDirectory>(work.toStdString());
    }

    void TearDown() override
    {
        riredudod::DestroyWindows();
        cwd.reset();
    }

    void WriteFixtureCatalogue(const std::string& catalogueId)
    {
        std::vector<std::vector<QDATA_STRUCT>> subjects;
        for (int32_t count : FixtureCounts)
            subjects.push_back(Questions(count));
        WriteCatalogue(work.toStdString(), catalogueId, subjects);
    }

    static void WriteSetting(const char* name, const std::string& value)
    {
        RegistryAccess(riredudod::RegistryKey).WriteValue(name, value);
    }

    static std::string ReadSetting(const char* name)
    {
        return RegistryAccess(riredudod::RegistryKey).ReadValue(name);
    }

    // The bytes of a profile file: name and date header, then the blocks.
    static std::string ProfileBytes(const std::string& name, const std::string& date,
                                    const std::vector<HistoryBlock>& blocks = {})
    {
        std::string bytes;
        riredudod::AppendScrambledString(bytes, name);
        riredudod::AppendScrambledString(bytes, date);
        for (const HistoryBlock& block : blocks) {
            riredudod::AppendScrambledString(bytes, block.date);
            riredudod::AppendInt32(bytes, static_cast<int32_t>(block.rightWrong.size()) - 1);
            for (const auto& [right, wrong] : block.rightWrong) {
                riredudod::AppendInt32(bytes, right);
                riredudod::AppendInt32(bytes, wrong);
            }
        }
        return bytes;
    }

    // profile/<name><suffix>/<name><suffix>.pfl below the data folder.
    QString ProfileFilePath(const QString& suffixedName) const
    {
        return dataFolder + QStringLiteral("/profile/") + suffixedName + QLatin1Char('/') + suffixedName +
               QStringLiteral(".pfl");
    }

    void WriteProfile(const QString& suffixedName, const std::string& bytes) const
    {
        WriteBytes(ProfileFilePath(suffixedName).toStdString(), bytes);
    }

    static std::string ReadBytes(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return file.readAll().toStdString();
    }

    static QString Canonical(const QString& path) { return QFileInfo(path).canonicalFilePath(); }

    QTemporaryDir temp;
    QString work;
    QString appData;
    QString dataFolder;
    ScriptedPlatform platform;
    std::unique_ptr<ScopedWorkingDirectory> cwd;
};

} // namespace testsupport

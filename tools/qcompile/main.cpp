// qcompile <source.txt> <output.dat>: compiles one question source into a scrambled question
// file. Any error names the source and its line, exits non-zero and leaves no output file
// behind (a stale one from an earlier run is removed, so a broken source never ships).
#include "qdata.h"
#include "questionsource.h"
#include "scrambledstring.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QString>

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: qcompile <source.txt> <output.dat>\n");
        return 2;
    }
    const std::string sourcePath = argv[1];
    const QString outputPath = QString::fromLocal8Bit(argv[2]);

    std::string text;
    if (!riredudod::ReadWholeFile(sourcePath, text)) {
        std::fprintf(stderr, "%s: cannot read the file\n", sourcePath.c_str());
        QFile::remove(outputPath);
        return 1;
    }
    const questionsource::ParsedSource parsed = questionsource::ParseSource(text);
    if (parsed.errors.empty() && parsed.questions.empty()) {
        std::fprintf(stderr, "%s:1: no questions\n", sourcePath.c_str());
        QFile::remove(outputPath);
        return 1;
    }
    if (!parsed.errors.empty()) {
        for (const questionsource::SourceError& e : parsed.errors)
            std::fprintf(stderr, "%s:%d: %s\n", sourcePath.c_str(), e.line, e.message.c_str());
        QFile::remove(outputPath);
        return 1;
    }

    const std::string bytes = QDATA::BuildQuestionFile(parsed.questions);
    QSaveFile out(outputPath);
    if (!QFileInfo(outputPath).dir().mkpath(".") || !out.open(QIODevice::WriteOnly)
        || out.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size())
        || !out.commit()) {
        std::fprintf(stderr, "%s: cannot write the file\n", argv[2]);
        QFile::remove(outputPath);
        return 1;
    }
    return 0;
}

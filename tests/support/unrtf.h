#pragma once
// Reads an RTF file back with unrtf, a reader that is not ours, and gives its text with every
// run of white space as one blank (unrtf lays tabs out as blanks and line breaks).
#include "qt_print.h"

#include <QProcess>
#include <QRegularExpression>
#include <QString>

namespace testsupport {

inline QString UnrtfText(const QString& path)
{
    QProcess unrtf;
    unrtf.start(QStringLiteral("unrtf"), {QStringLiteral("--text"), path});
    if (!unrtf.waitForFinished(30000) || unrtf.exitStatus() != QProcess::NormalExit || unrtf.exitCode() != 0)
        return QStringLiteral("<unrtf failed: %1>").arg(QString::fromLocal8Bit(unrtf.readAllStandardError()));
    // unrtf writes Latin-1; its own header lines start with "###".
    QString text;
    for (const QString& line : QString::fromLatin1(unrtf.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("###")))
            text += line + QLatin1Char('\n');
    }
    return text.simplified();
}

} // namespace testsupport

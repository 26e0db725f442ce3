#include "reportfile.h"

#include "fileio.h"
#include "rtf.h"

#include <QFile>

namespace riredudod {

namespace {

// Opening for appending creates a missing file and fails on one another program holds.
bool Probe(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::Append);
}

// A temporary file named after the report would outgrow the file system's name limit for a
// long profile name; the engine's replacement uses a short one.
ReportStatus Replace(const QString& path, const std::string& bytes)
{
    return ReplaceFileAtomically(QFile::encodeName(path).toStdString(), bytes) ? ReportStatus::Written
                                                                               : ReportStatus::CannotWrite;
}

} // namespace

ReportStatus AppendLearningReport(const QString& path, const QStringList& paragraphs,
                                  const std::vector<TabStops>& tabStops)
{
    if (!Probe(path))
        return ReportStatus::CannotOpen;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReportStatus::CannotOpen;
    std::string document = file.readAll().toStdString();
    file.close();
    if (QByteArray::fromStdString(document).trimmed().isEmpty()) {
        document = BuildRtf(paragraphs, tabStops);
    } else if (!AppendToRtf(document, paragraphs, tabStops)) {
        return ReportStatus::NotRtf;
    }
    return Replace(path, document);
}

ReportStatus WriteExamReport(const QString& path, const QStringList& paragraphs)
{
    if (!Probe(path))
        return ReportStatus::CannotOpen;
    return Replace(path, BuildRtf(paragraphs));
}

} // namespace riredudod

#include "reportfile.h"

#include "fileio.h"
#include "rtf.h"
#include "scrambledstring.h"

#include <QFile>

namespace riredudod {

namespace {

std::string FileName(const QString& path)
{
    return QFile::encodeName(path).toStdString();
}

// Opening for appending creates a missing file and fails on one another program holds. It
// also fails at once, creating nothing, on a FIFO, a folder or a link that leads nowhere.
bool Probe(const QString& path)
{
    return AppendToFile(FileName(path), std::string());
}

// A temporary file named after the report would outgrow the file system's name limit for a
// long profile name; the engine's replacement uses a short one.
ReportStatus Replace(const QString& path, const std::string& bytes)
{
    return ReplaceFileAtomically(FileName(path), bytes) ? ReportStatus::Written : ReportStatus::CannotWrite;
}

} // namespace

ReportStatus AppendLearningReport(const QString& path, const QStringList& paragraphs,
                                  const std::vector<TabStops>& tabStops)
{
    if (!Probe(path))
        return ReportStatus::CannotOpen;
    std::string document;
    if (!ReadWholeFile(FileName(path), document))
        return ReportStatus::CannotOpen;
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

#include "reportfile.h"

#include "rtf.h"

#include <QFile>
#include <QSaveFile>

namespace riredudod {

namespace {

// Opening for appending creates a missing file and fails on one another program holds.
bool Probe(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::Append);
}

ReportStatus Replace(const QString& path, const std::string& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return ReportStatus::CannotWrite;
    if (file.write(bytes.data(), static_cast<qint64>(bytes.size())) != static_cast<qint64>(bytes.size()))
        return ReportStatus::CannotWrite;
    return file.commit() ? ReportStatus::Written : ReportStatus::CannotWrite;
}

} // namespace

ReportStatus AppendLearningReport(const QString& path, const QStringList& paragraphs)
{
    if (!Probe(path))
        return ReportStatus::CannotOpen;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ReportStatus::CannotOpen;
    std::string document = file.readAll().toStdString();
    file.close();
    if (QByteArray::fromStdString(document).trimmed().isEmpty()) {
        document = BuildRtf(paragraphs);
    } else if (!AppendToRtf(document, paragraphs)) {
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

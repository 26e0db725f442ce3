#pragma once
// Writing the two RTF reports without losing what a report file already holds.
#include "rtf.h"

#include <QString>
#include <QStringList>

namespace riredudod {

enum class ReportStatus {
    Written,
    CannotOpen,  // the file cannot be opened for appending: held by another program, or no folder
    NotRtf,      // an existing learning report that is no RTF document; left as it was
    CannotWrite, // writing failed; the file is left as it was
};

// Adds the paragraphs, each with its tab stops, at the end of the learning report, creating
// it when missing. Every byte of an existing report stays, also when a word processor has
// saved it.
ReportStatus AppendLearningReport(const QString& path, const QStringList& paragraphs,
                                  const std::vector<TabStops>& tabStops = {});
// Replaces the exam report by a document of the paragraphs, all at once.
ReportStatus WriteExamReport(const QString& path, const QStringList& paragraphs);

} // namespace riredudod

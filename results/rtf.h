#pragma once
// A small RTF writer and reader for the reports: plain paragraphs of Windows-1252 text with
// tabs, which is all the reports hold. The reader keeps the text of any RTF document, also
// one a word processor has saved, and drops its formatting.
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace riredudod {

// A paragraph's own tab stops: left-aligned, in twips (1440 to the inch) from the left margin.
using TabStops = std::vector<int>;

// A whole document: one paragraph per entry. With tab stops given, every paragraph gets the
// stops of its entry (none past the list's end) instead of the reader's default stops.
std::string BuildRtf(const QStringList& paragraphs, const std::vector<TabStops>& tabStops = {});
// The paragraphs' markup alone, for the body of a document, where it must follow a \pard
// (as the document's start and AppendToRtf's group have it): a paragraph's stops are
// written only where they differ from the paragraph before, whose stops it keeps otherwise.
std::string RtfParagraphs(const QStringList& paragraphs, const std::vector<TabStops>& tabStops = {});
// The text paragraphs of a document; false when the text is not a complete RTF document.
bool ParseRtf(const std::string& rtf, QStringList& paragraphs);
// Adds paragraphs at the end of an existing document, inside its final closing brace, and
// leaves every byte before them as it was; false (rtf unchanged) when it is not a complete
// RTF document.
bool AppendToRtf(std::string& rtf, const QStringList& paragraphs, const std::vector<TabStops>& tabStops = {});

} // namespace riredudod

#include "rtf.h"

#include "cp1252.h"

#include <cctype>
#include <cstdio>
#include <set>
#include <vector>

namespace riredudod {

namespace {

// Text the rich-edit field shows in MS Sans Serif at 15 pixels, about 11 points.
const char* const DocumentStart =
    "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss\\fcharset0 MS Sans Serif;}}\n"
    "\\viewkind4\\uc1\\pard\\f0\\fs22 ";

void AppendEscaped(std::string& out, const QString& text)
{
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\t') {
            out += "\\tab ";
        } else if (code == u'\\' || code == u'{' || code == u'}') {
            out += '\\';
            out += static_cast<char>(code);
        } else if (code < 0x20) {
            // Other control characters have no place in a paragraph.
        } else if (code < 0x80) {
            out += static_cast<char>(code);
        } else {
            std::string byte;
            char escape[16];
            if (Utf8ToCp1252(QString(c).toStdString(), byte) && byte.size() == 1) {
                std::snprintf(escape, sizeof escape, "\\'%02x", static_cast<unsigned char>(byte[0]));
            } else {
                // RTF writes \u with a signed 16-bit number and a fallback character.
                std::snprintf(escape, sizeof escape, "\\u%d?", static_cast<int>(static_cast<int16_t>(code)));
            }
            out += escape;
        }
    }
}

// Groups whose text is not part of the document's body.
bool IsSkippedDestination(const std::string& word)
{
    static const std::set<std::string> skipped = {
        "fonttbl", "colortbl", "stylesheet", "info", "pict", "object", "header", "headerl", "headerr",
        "headerf", "footer", "footerl", "footerr", "footerf", "fldinst", "listtable", "listoverridetable",
        "revtbl", "rsidtbl", "themedata", "colorschememapping", "datastore", "latentstyles", "xmlnstbl",
        "filetbl", "generator", "pgdsctbl", "footnote", "bkmkstart", "bkmkend", "nonshppict", "shppict"};
    return skipped.count(word) != 0;
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct Group {
    bool skip = false;
    int unicodeSkip = 1;
};

// Walks a document; returns the offset of the brace that closes the outermost group, or
// std::string::npos when the text is not a complete document. With paragraphs given it
// also collects the text.
std::size_t Scan(const std::string& rtf, QStringList* paragraphs)
{
    std::size_t i = 0;
    while (i < rtf.size() && std::isspace(static_cast<unsigned char>(rtf[i])))
        ++i;
    if (rtf.compare(i, 5, "{\\rtf") != 0)
        return std::string::npos;

    std::vector<Group> groups;
    QString paragraph;
    std::string bytes; // Windows-1252 bytes not yet added to the paragraph
    int pendingSkip = 0; // fallback characters still to drop after \u
    auto flushBytes = [&] {
        if (!bytes.empty()) {
            paragraph += QString::fromStdString(Cp1252ToUtf8(bytes));
            bytes.clear();
        }
    };
    auto skipping = [&] { return groups.empty() || groups.back().skip; };
    auto addByte = [&](char byte) {
        if (pendingSkip > 0) {
            --pendingSkip;
            return;
        }
        if (!skipping())
            bytes += byte;
    };
    auto endParagraph = [&] {
        // A paragraph mark inside a header or another skipped group ends no body paragraph.
        if (skipping())
            return;
        flushBytes();
        if (paragraphs)
            paragraphs->push_back(paragraph);
        paragraph.clear();
    };

    for (; i < rtf.size(); ++i) {
        const char c = rtf[i];
        if (c == '{') {
            groups.push_back(groups.empty() ? Group{} : groups.back());
            pendingSkip = 0;
        } else if (c == '}') {
            if (groups.empty())
                return std::string::npos;
            flushBytes();
            groups.pop_back();
            pendingSkip = 0;
            if (groups.empty()) {
                if (paragraphs && !paragraph.isEmpty())
                    paragraphs->push_back(paragraph);
                return i;
            }
        } else if (c == '\\') {
            if (i + 1 >= rtf.size())
                return std::string::npos;
            const char next = rtf[i + 1];
            if (std::isalpha(static_cast<unsigned char>(next))) {
                std::size_t j = i + 1;
                while (j < rtf.size() && std::isalpha(static_cast<unsigned char>(rtf[j])))
                    ++j;
                const std::string word = rtf.substr(i + 1, j - i - 1);
                bool hasNumber = false;
                long number = 0;
                bool negative = false;
                if (j < rtf.size() && rtf[j] == '-') {
                    negative = true;
                    ++j;
                }
                while (j < rtf.size() && std::isdigit(static_cast<unsigned char>(rtf[j]))) {
                    hasNumber = true;
                    if (number < 100000000)
                        number = number * 10 + (rtf[j] - '0');
                    ++j;
                }
                if (negative)
                    number = -number;
                if (j < rtf.size() && rtf[j] == ' ')
                    ++j; // the delimiting blank belongs to the control word
                i = j - 1;
                if (word == "bin" && hasNumber && number > 0) {
                    // Binary data: never text, and may hold braces.
                    if (static_cast<std::size_t>(number) > rtf.size() - j)
                        return std::string::npos;
                    i += static_cast<std::size_t>(number);
                    continue;
                }
                if (groups.empty())
                    continue;
                if (word == "par" || word == "line" || word == "row" || word == "sect" || word == "page") {
                    pendingSkip = 0;
                    endParagraph();
                } else if (word == "tab" || word == "cell") {
                    pendingSkip = 0;
                    if (!skipping())
                        bytes += '\t';
                } else if (word == "uc" && hasNumber) {
                    groups.back().unicodeSkip = static_cast<int>(number);
                } else if (word == "u" && hasNumber) {
                    flushBytes();
                    if (!skipping())
                        paragraph += QChar(static_cast<char16_t>(number < 0 ? number + 65536 : number));
                    pendingSkip = groups.back().unicodeSkip;
                } else if (word == "emdash" || word == "endash") {
                    flushBytes();
                    if (!skipping())
                        paragraph += QChar(word == "emdash" ? 0x2014 : 0x2013);
                } else if (IsSkippedDestination(word)) {
                    groups.back().skip = true;
                }
            } else if (next == '\'') {
                if (i + 3 >= rtf.size() || HexValue(rtf[i + 2]) < 0 || HexValue(rtf[i + 3]) < 0)
                    return std::string::npos;
                addByte(static_cast<char>(HexValue(rtf[i + 2]) * 16 + HexValue(rtf[i + 3])));
                i += 3;
            } else if (next == '*') {
                // An optional destination this reader does not know.
                if (!groups.empty())
                    groups.back().skip = true;
                ++i;
            } else if (next == '\\' || next == '{' || next == '}') {
                addByte(next);
                ++i;
            } else if (next == '~') {
                addByte('\xa0');
                ++i;
            } else if (next == '_') {
                addByte('-');
                ++i;
            } else if (next == '\n' || next == '\r') {
                // An escaped line end is a paragraph mark.
                if (!groups.empty())
                    endParagraph();
                ++i;
            } else {
                ++i; // \- and other control symbols carry no text
            }
        } else if (c == '\n' || c == '\r' || groups.empty()) {
            // Line ends are not text in RTF.
        } else {
            addByte(c);
        }
    }
    return std::string::npos;
}

} // namespace

std::string RtfParagraphs(const QStringList& paragraphs, const std::vector<TabStops>& tabStops)
{
    // Paragraph formatting carries over to the next paragraph until a \pard resets it, so a
    // paragraph's stops are written only where they differ from those of the one before: a
    // learning report's block holds three sets instead of fifteen, and the report grows by
    // that much less with every unit. The body starts after a \pard, without stops.
    const TabStops none;
    const TabStops* previous = &none;
    std::string out;
    for (qsizetype i = 0; i < paragraphs.size(); ++i) {
        const auto index = static_cast<std::size_t>(i);
        const TabStops& stops = index < tabStops.size() ? tabStops[index] : none;
        if (stops != *previous) {
            out += "\\pard";
            for (const int stop : stops)
                out += "\\tx" + std::to_string(stop);
            out += ' ';
            previous = &stops;
        }
        AppendEscaped(out, paragraphs[i]);
        out += "\\par\n";
    }
    return out;
}

std::string BuildRtf(const QStringList& paragraphs, const std::vector<TabStops>& tabStops)
{
    return DocumentStart + RtfParagraphs(paragraphs, tabStops) + "}\n";
}

bool ParseRtf(const std::string& rtf, QStringList& paragraphs)
{
    QStringList text;
    if (Scan(rtf, &text) == std::string::npos)
        return false;
    paragraphs = text;
    return true;
}

bool AppendToRtf(std::string& rtf, const QStringList& paragraphs, const std::vector<TabStops>& tabStops)
{
    const std::size_t end = Scan(rtf, nullptr);
    if (end == std::string::npos)
        return false;
    // A group of its own, with paragraph and character formatting reset, so the block looks
    // the same whatever formatting the document ends with.
    rtf.insert(end, "{\\pard\\plain\\f0\\fs22 " + RtfParagraphs(paragraphs, tabStops) + "}");
    return true;
}

} // namespace riredudod

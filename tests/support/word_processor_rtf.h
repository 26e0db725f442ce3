#pragma once
// A report in the shape a word processor saves it after the user opened and saved it: tables,
// styles, an info group, optional destinations, a header with its own paragraph, formatting
// groups, \u with fallbacks, a field, and a line end after the final brace.
#include <string>

namespace testsupport {

inline const std::string WordProcessorDocument =
    "{\\rtf1\\ansi\\deff3\\adeflang1025\r\n"
    "{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}{\\f3\\fswiss\\fprq2\\fcharset0 Arial;}}\r\n"
    "{\\colortbl;\\red0\\green0\\blue0;\\red255\\green0\\blue0;}\r\n"
    "{\\stylesheet{\\s0\\snext0\\ql\\widctlpar\\loch\\f3\\fs24\\lang1031 Normal;}}\r\n"
    "{\\*\\generator Schreibprogramm 1.0}{\\info{\\title Lernverlauf}{\\creatim\\yr2026\\mo3\\dy7}}\r\n"
    "\\deftab709\\viewscale100{\\*\\pgdsctbl{\\pgdsc0\\pgdscuse451 Standard;}}\r\n"
    "{\\header\\pard\\plain Kopfzeile\\par}\r\n"
    "\\pard\\plain \\s0\\ql{\\b\\loch Meine Notizen zum Lernverlauf}\r\n"
    "\\par \\pard\\plain \\s0{\\loch Datum: 01.03.2026\\tab 3 Fragen {\\i kursiv}}\r\n"
    "\\par \\pard{\\uc2\\u252\\'3f\\'3fbung }{\\loch Gr\\'fc\\'dfe \\{Klammern\\} und \\\\}\r\n"
    "\\par {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt Verweis}}\\line zweite Zeile\r\n"
    "\\par }\r\n";

} // namespace testsupport

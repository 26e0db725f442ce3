#pragma once
#include <functional>
#include <string>

namespace riredudod {

// The engine shows no dialogs: file errors go to this handler, which the GUI turns into a
// message box and tests capture. Texts are UTF-8.
using ErrorHandler = std::function<void(const std::string& text, const std::string& caption)>;

// Installs a handler and returns the previous one. An empty handler restores the default,
// which writes to stderr.
ErrorHandler SetErrorHandler(ErrorHandler handler);
void ReportError(const std::string& text, const std::string& caption);

// "Konnte <file> nicht öffnen!" / "Konnte in <file> nicht schreiben!", caption "Fehler!".
void ReportCannotOpen(const std::string& file);
void ReportCannotWrite(const std::string& file);

// Why the system refused a file operation (an errno value), in German words that follow
// "weil": "der Datenträger voll ist".
std::string SystemReason(int error);

// Whether the system refused a file operation for the user's rights (EACCES, EPERM), where
// someone with other rights can help; also where no reason is known (0).
bool RefusedByRights(int error);

} // namespace riredudod

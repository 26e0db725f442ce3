/*
 * Routes every engine error text to one handler held in a function-local static: SetErrorHandler
 * swaps it in and returns the old one, and ReportError calls it, or writes caption and text to
 * stderr while it is empty. The open and write messages wrap the file name in fixed German text
 * with ErrorCaption, and SystemReason maps errno values to a clause that follows "weil".
 */
#include "errorreport.h"

#include "constants.h"

#include <cerrno>
#include <iostream>
#include <utility>

namespace riredudod {

namespace {
ErrorHandler& CurrentHandler()
{
    static ErrorHandler handler;
    return handler;
}
} // namespace

ErrorHandler SetErrorHandler(ErrorHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

void ReportError(const std::string& text, const std::string& caption)
{
    // An empty std::function tests false here, so installing an empty handler returns to stderr.
    if (const ErrorHandler& handler = CurrentHandler())
        handler(text, caption);
    else
        std::cerr << caption << ' ' << text << '\n';
}

void ReportCannotOpen(const std::string& file)
{
    ReportError("Konnte " + file + " nicht öffnen!", ErrorCaption);
}

void ReportCannotWrite(const std::string& file)
{
    ReportError("Konnte in " + file + " nicht schreiben!", ErrorCaption);
}

std::string SystemReason(int error)
{
    switch (error) {
    case EACCES:
    case EPERM: return "Sie in diesem Ordner keine Dateien anlegen oder löschen dürfen";
    case EROFS: return "das Dateisystem nur zum Lesen eingehängt ist";
    case ENOSPC: return "der Datenträger voll ist";
    case EDQUOT: return "Ihr Speicherkontingent auf dem Datenträger ausgeschöpft ist";
    case EIO: return "beim Zugriff auf den Datenträger ein Ein-/Ausgabefehler aufgetreten ist";
    case ENOENT:
    case ENOTDIR: return "der Ordner nicht vorhanden ist";
    case ENAMETOOLONG: return "der Pfad zu lang ist";
    case ELOOP: return "der Pfad zu viele symbolische Verknüpfungen enthält";
    default: return "das Betriebssystem den Fehler Nr. " + std::to_string(error) + " meldet";
    }
}

bool RefusedByRights(int error)
{
    return error == 0 || error == EACCES || error == EPERM;
}

} // namespace riredudod

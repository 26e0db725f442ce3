#include "errorreport.h"

#include "constants.h"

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

} // namespace riredudod

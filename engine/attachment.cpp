#include "attachment.h"

#include "constants.h"

namespace riredudod {

namespace {

// Shows prefix + the `length` characters at `at`; a text that ends before them, or a blank
// among them, names no picture, so the window is hidden rather than asked for a file that
// cannot exist.
void ShowPictureAt(AttachmentChoice& choice, const std::string& question, std::size_t at, std::size_t length,
                   const std::string& prefix)
{
    if (at + length > question.size() || question.find(' ', at) < at + length) {
        choice.window = AttachmentShow::Hide;
        return;
    }
    choice.window = AttachmentShow::Show;
    choice.picture = prefix + question.substr(at, length);
}

void ShowPictureAfter(AttachmentChoice& choice, const std::string& question, const std::string& search,
                      const std::string& prefix)
{
    const std::size_t p = question.find(search);
    if (p == std::string::npos)
        choice.window = AttachmentShow::Hide;
    else
        ShowPictureAt(choice, question, p + search.size(), 1, prefix);
}

bool Holds(const std::string& text, const char* search)
{
    return text.find(search) != std::string::npos;
}

} // namespace

AttachmentChoice ChooseAttachment(const std::string& question, int32_t subject, const std::string& catalogueId)
{
    AttachmentChoice choice;
    if (subject == Meteorologie) {
        // The search text ends in the "M" that begins the picture name.
        const std::string search = "(s. Anlage M";
        const std::size_t p = question.find(search);
        if (p == std::string::npos)
            choice.window = AttachmentShow::Hide;
        else
            ShowPictureAt(choice, question, p + search.size() - 1, 2, "");
    }
    if (catalogueId == CatalogueHelicopter && subject == Technik) {
        if (Holds(question, "(s. Anlage "))
            ShowPictureAfter(choice, question, "(s. Anlage ", "ULHU_A");
        else
            ShowPictureAfter(choice, question, "(Anlage ", "ULHU_A");
    }
    if (catalogueId == CatalogueParamotor) {
        choice.navigationButton = AttachmentShow::Hide;
        if (subject == Technik) {
            // "Skizze" alone, as in "Skizzen", names no sketch.
            ShowPictureAfter(choice, question, "Skizze ", "MOSH_A");
        } else if (subject == Verhalten) {
            ShowPictureAfter(choice, question, "(Skizze ", "MOSH_V");
        } else if (subject == NavAufgabe) {
            if (Holds(question, "Anlage ") || Holds(question, "Ausschnitt aus der AIP") ||
                Holds(question, "(s.Anlage)"))
                choice.navigationButton = AttachmentShow::Show;
        }
    }
    return choice;
}

bool ShowsNavigationTask(int32_t subject, const std::string& catalogueId)
{
    return subject == NavAufgabe && catalogueId != CatalogueParamotor;
}

} // namespace riredudod

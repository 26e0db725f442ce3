#pragma once
// Which picture attachment a question shows, and whether the paramotor navigation task's
// attachment button is offered, from the whole question text (before it is cut); and which
// subject brings the navigation-task window with it.
#include <cstdint>
#include <string>

namespace riredudod {

enum class AttachmentShow {
    Leave, // no rule covers the question: the window stays as it was
    Hide,
    Show,
};

struct AttachmentChoice {
    AttachmentShow window = AttachmentShow::Leave;
    std::string picture; // file name without ".jpg" when window is Show, e.g. "M4", "MOSH_A1"
    AttachmentShow navigationButton = AttachmentShow::Leave;
};

AttachmentChoice ChooseAttachment(const std::string& question, int32_t subject, const std::string& catalogueId);

// Whether the navigation-task window goes with the subject: Nav-Aufgabe in every catalogue but
// Motorschirm, whose navigation questions offer their attachments through the question's button.
bool ShowsNavigationTask(int32_t subject, const std::string& catalogueId);

} // namespace riredudod

#pragma once
// Message boxes, shown through the platform in use.
#include <QString>

#include <memory>
#include <optional>

class QMessageBox;
class QWidget;

namespace riredudod {

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// The button that Enter presses: the one named when the box has it, else the box's first (OK
// or "Ja"). A question whose "Ja" destroys something names "Nein".
MessageAnswer DefaultButton(MessageButtons buttons, std::optional<MessageAnswer> named);

// A message box as the desktop shows it, with German button texts. Without a parent it
// belongs to the active window; while one of the program's windows stays on top, so does
// the box, so it always opens above the window the user works in. A Ja/Nein question
// answers only to its buttons: Escape and the title bar's close leave it open.
std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                              MessageButtons buttons, MessageIcon icon,
                                              std::optional<MessageAnswer> defaultButton = std::nullopt);

MessageAnswer MessageBox(const QString& text, const QString& caption,
                         MessageButtons buttons = MessageButtons::Ok,
                         MessageIcon icon = MessageIcon::None, QWidget* parent = nullptr,
                         std::optional<MessageAnswer> defaultButton = std::nullopt);

// A box that CreateMessageBox made: the buttons it offers, and the answer Enter gives there.
MessageButtons ButtonsOf(const QMessageBox& box);
MessageAnswer DefaultButtonOf(const QMessageBox& box);
// Presses the box's button for the answer, as a click does.
void PressButton(QMessageBox& box, MessageAnswer answer);

// Routes the engine's file error reports into message boxes.
void ReportEngineErrorsInMessageBoxes();

} // namespace riredudod

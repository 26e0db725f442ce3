#include "messagebox.h"

#include "ending.h"
#include "errorreport.h"
#include "platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace riredudod {

namespace {

QMessageBox::StandardButton StandardButtonOf(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QMessageBox::Ok;
    case MessageAnswer::Cancel:
        return QMessageBox::Cancel;
    case MessageAnswer::Yes:
        return QMessageBox::Yes;
    case MessageAnswer::No:
        return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

// The answer of a box's standard button; nothing for a result that names none.
std::optional<MessageAnswer> AnswerOf(int standardButton)
{
    for (const MessageAnswer answer : {MessageAnswer::Ok, MessageAnswer::Cancel, MessageAnswer::Yes, MessageAnswer::No})
        if (StandardButtonOf(answer) == standardButton)
            return answer;
    return std::nullopt;
}

bool HasButton(MessageButtons buttons, MessageAnswer answer)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return answer == MessageAnswer::Ok;
    case MessageButtons::OkCancel:
        return answer == MessageAnswer::Ok || answer == MessageAnswer::Cancel;
    case MessageButtons::YesNo:
        return answer == MessageAnswer::Yes || answer == MessageAnswer::No;
    }
    return false;
}

// A Ja/Nein question answers to its two buttons only, as the desktop's Yes/No boxes do where
// this program comes from. Qt would take Escape and the title bar's close for "Nein", and
// "Nein" may be the answer that destroys, as it drops the running unit.
class QuestionBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    // A button's answer closes the box without this event: the dialog filters it out.
    void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

} // namespace

MessageAnswer DefaultButton(MessageButtons buttons, std::optional<MessageAnswer> named)
{
    if (named && HasButton(buttons, *named))
        return *named;
    return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

MessageAnswer Platform::ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                                    MessageButtons buttons, MessageIcon icon, MessageAnswer defaultButton)
{
    std::unique_ptr<QMessageBox> box = CreateMessageBox(parent, text, caption, buttons, icon, defaultButton);
    if (const std::optional<MessageAnswer> pressed = AnswerOf(box->exec()))
        return *pressed;
    // Closing an OK or OK/Abbrechen box with its title-bar button counts as its escape button.
    // A question cannot be closed that way; should it end without an answer all the same, its
    // default is the answer that keeps.
    return buttons == MessageButtons::Ok       ? MessageAnswer::Ok
           : buttons == MessageButtons::YesNo ? defaultButton
                                              : MessageAnswer::Cancel;
}

MessageButtons ButtonsOf(const QMessageBox& box)
{
    const QMessageBox::StandardButtons buttons = box.standardButtons();
    if (buttons.testFlag(QMessageBox::Yes) && buttons.testFlag(QMessageBox::No))
        return MessageButtons::YesNo;
    return buttons.testFlag(QMessageBox::Cancel) ? MessageButtons::OkCancel : MessageButtons::Ok;
}

MessageAnswer DefaultButtonOf(const QMessageBox& box)
{
    const std::optional<MessageAnswer> named =
        box.defaultButton() ? AnswerOf(box.standardButton(box.defaultButton())) : std::nullopt;
    return DefaultButton(ButtonsOf(box), named);
}

void PressButton(QMessageBox& box, MessageAnswer answer)
{
    if (QAbstractButton* button = box.button(StandardButtonOf(answer)))
        button->click();
    else
        box.done(StandardButtonOf(answer));
}

std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                              MessageButtons buttons, MessageIcon icon,
                                              std::optional<MessageAnswer> defaultButton)
{
    QWidget* owner = parent ? parent : QApplication::activeWindow();
    std::unique_ptr<QMessageBox> box;
    if (buttons == MessageButtons::YesNo)
        box = std::make_unique<QuestionBox>(owner);
    else
        box = std::make_unique<QMessageBox>(owner);
    // A box that holds the input must never open behind a window that stays on top (the
    // profile or the about window), where that window would cover its text.
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::any_of(windows.begin(), windows.end(), [](const QWidget* window) {
            return window->isVisible() && window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        }))
        box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setWindowTitle(caption);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    switch (icon) {
    case MessageIcon::None:
        box->setIcon(QMessageBox::NoIcon);
        break;
    case MessageIcon::Information:
        box->setIcon(QMessageBox::Information);
        break;
    case MessageIcon::Warning:
        box->setIcon(QMessageBox::Warning);
        break;
    case MessageIcon::Error:
        box->setIcon(QMessageBox::Critical);
        break;
    case MessageIcon::Question:
        box->setIcon(QMessageBox::Question);
        break;
    }
    // The boxes keep the program's own button texts, whether or not Qt's German texts are loaded.
    switch (buttons) {
    case MessageButtons::Ok:
        box->setStandardButtons(QMessageBox::Ok);
        break;
    case MessageButtons::OkCancel:
        box->setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box->button(QMessageBox::Cancel)->setText(QStringLiteral("Abbrechen"));
        break;
    case MessageButtons::YesNo:
        box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box->button(QMessageBox::Yes)->setText(QStringLiteral("Ja"));
        box->button(QMessageBox::No)->setText(QStringLiteral("Nein"));
        break;
    }
    if (QAbstractButton* ok = box->button(QMessageBox::Ok))
        ok->setText(QStringLiteral("OK"));
    // Named on every box, so that Enter does not depend on the desktop's button order; the
    // button also takes the focus, where Enter goes.
    box->setDefaultButton(StandardButtonOf(DefaultButton(buttons, defaultButton)));
    return box;
}

MessageAnswer MessageBox(const QString& text, const QString& caption, MessageButtons buttons,
                         MessageIcon icon, QWidget* parent, std::optional<MessageAnswer> defaultButton)
{
    const MessageAnswer named = DefaultButton(buttons, defaultButton);
    if (icon == MessageIcon::Error)
        CountErrorBox();
    // Nobody is there to read it: the program is ending on a signal or a logout.
    if (EndingUnattended())
        return UnattendedAnswer(buttons, named);
    return CurrentPlatform().ShowMessage(parent, text, caption, buttons, icon, named);
}

void ReportEngineErrorsInMessageBoxes()
{
    SetErrorHandler([](const std::string& text, const std::string& caption) {
        MessageBox(QString::fromStdString(text), QString::fromStdString(caption), MessageButtons::Ok,
                   MessageIcon::Error, QApplication::activeWindow());
    });
}

} // namespace riredudod

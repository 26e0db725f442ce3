#include "messagebox.h"

#include "errorreport.h"
#include "platform.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>

#include <algorithm>

namespace riredudod {

MessageAnswer Platform::ShowMessage(QWidget* parent, const QString& text, const QString& caption,
                                    MessageButtons buttons, MessageIcon icon)
{
    std::unique_ptr<QMessageBox> box = CreateMessageBox(parent, text, caption, buttons, icon);
    switch (box->exec()) {
    case QMessageBox::Ok:
        return MessageAnswer::Ok;
    case QMessageBox::Yes:
        return MessageAnswer::Yes;
    case QMessageBox::No:
        return MessageAnswer::No;
    case QMessageBox::Cancel:
        return MessageAnswer::Cancel;
    default:
        // Closing the box with its title-bar button counts as its escape button.
        return buttons == MessageButtons::Ok ? MessageAnswer::Ok
               : buttons == MessageButtons::YesNo ? MessageAnswer::No
                                                  : MessageAnswer::Cancel;
    }
}

std::unique_ptr<QMessageBox> CreateMessageBox(QWidget* parent, const QString& text, const QString& caption,
                                              MessageButtons buttons, MessageIcon icon)
{
    auto box = std::make_unique<QMessageBox>(parent ? parent : QApplication::activeWindow());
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
    return box;
}

MessageAnswer MessageBox(const QString& text, const QString& caption, MessageButtons buttons,
                         MessageIcon icon, QWidget* parent)
{
    return CurrentPlatform().ShowMessage(parent, text, caption, buttons, icon);
}

void ReportEngineErrorsInMessageBoxes()
{
    SetErrorHandler([](const std::string& text, const std::string& caption) {
        MessageBox(QString::fromStdString(text), QString::fromStdString(caption), MessageButtons::Ok,
                   MessageIcon::Error, QApplication::activeWindow());
    });
}

} // namespace riredudod

// The desktop's printer set-up and font dialogs.
#include "platform.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>

namespace riredudod {

bool Platform::SetUpPrinter(QWidget* parent, QPrinter& printer)
{
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

bool Platform::ChooseFont(QWidget* parent, QFont& font, const std::function<void(const QFont&)>& apply)
{
    QFontDialog dialog(font, parent);
    // Qt's font dialog has no Apply button of its own, so one is added to its button box, which is
    // found as a child; without a box the dialog opens without Apply.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>()) {
        QPushButton* applyButton = buttons->addButton(QDialogButtonBox::Apply);
        applyButton->setText(QStringLiteral("Übernehmen"));
        // The dialog and apply are captured by reference and live until exec returns; each click
        // passes the font shown without closing the dialog.
        QObject::connect(applyButton, &QPushButton::clicked, &dialog, [&dialog, &apply] {
            if (apply)
                apply(dialog.currentFont());
        });
    }
    if (dialog.exec() != QDialog::Accepted)
        return false;
    // font changes only on acceptance; a cancel leaves it as passed in.
    font = dialog.selectedFont();
    return true;
}

} // namespace riredudod

/*
 * Keeps a per-window hint switch as a dynamic property and enforces it with one application-wide
 * event filter, which swallows tool-tip events for widgets whose window has hints off. SetShowHint
 * installs the filter on first use and stores the flag, and it sets the window's menus' tool tips
 * to match; ShowHint reads the flag back.
 */
#include "hints.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QWidget>

namespace riredudod {

namespace {

constexpr const char* ShowHintProperty = "riredudodShowHint";

// Drops tool tips of windows whose hints are switched off.
class HintFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ToolTip) {
            if (auto* widget = qobject_cast<QWidget*>(watched)) {
                if (!ShowHint(widget->window()))
                    return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

void InstallHintFilter()
{
    static QObject* filter = nullptr;
    if (filter || !qApp)
        return;
    filter = new HintFilter(qApp);
    qApp->installEventFilter(filter);
}

} // namespace

void SetShowHint(QWidget* window, bool on)
{
    InstallHintFilter();
    window->setProperty(ShowHintProperty, on);
    for (QMenu* menu : window->findChildren<QMenu*>())
        menu->setToolTipsVisible(on);
}

bool ShowHint(const QWidget* window)
{
    const QVariant value = window->property(ShowHintProperty);
    // A window that was never switched reads as on.
    return !value.isValid() || value.toBool();
}

} // namespace riredudod

#pragma once
// What the statistics and print windows reach of the main window, which they do not know: the
// start-up supplies it. Every call gives the main window's state of that moment. Everything is
// only read, except the engine, which the statistics window changes while it shows a result.
#include <QString>

class QEngine;
class QWidget;

namespace riredudod {

class MainWindowState {
public:
    virtual ~MainWindowState() = default;
    // The engine of the loaded catalogue; null when there is none. Handed over for changes: to
    // show the result of a unit that has just ended, the statistics window selects each subject
    // in turn to read its totals and quota, and after an exam with a failed subject it takes the
    // wrong answers off the repeat lists as it lists them, leaving them empty. The main window
    // asks for that result only as a unit ends, and resets the engine once it has saved the unit.
    virtual QEngine* Engine() const = 0;
    // The catalogue in use, as CatalogueUltralight and its siblings name it.
    virtual QString Catalogue() const = 0;
    // The start folder, which holds the pictures in gfx/.
    virtual QString WorkFolder() const = 0;
    // The folder of the loaded profile's file.
    virtual QString ProfileFolder() const = 0;
    // The main window itself, on which windows that open over it are centred.
    virtual QWidget* Window() const = 0;
};

} // namespace riredudod

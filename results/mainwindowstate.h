#pragma once
// What the statistics and print windows read of the main window, which they do not know: the
// start-up supplies it. Every read gives the main window's state of that moment.
#include <QString>

class QEngine;
class QWidget;

namespace riredudod {

class MainWindowState {
public:
    virtual ~MainWindowState() = default;
    // The engine of the loaded catalogue; null when there is none.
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

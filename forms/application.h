#pragma once
#include <QApplication>

namespace riredudod {

inline constexpr const char* ApplicationTitle = "Riredudod 7.2";
// Shown for an exception that carries no text of its own.
inline constexpr const char* UnknownErrorText = "Unbekannter Fehler";

// The application object. An exception that escapes an event handler is shown in a
// message box and the event loop goes on, as a desktop program's default handler does.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// Shows an exception's text in a message box captioned with the application title.
void ShowException(const char* what);

} // namespace riredudod

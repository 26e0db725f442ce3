/*
 * Sets up the application object: its name, its fonts and, when the file is found, Qt's German
 * translation. Every event passes through notify, so an exception that escapes any handler is
 * shown in an error box captioned with the program title, and the event loop goes on.
 */
#include "application.h"

#include "messagebox.h"
#include "windowsfonts.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

namespace riredudod {

Application::Application(int& argc, char** argv) : QApplication(argc, argv)
{
    setApplicationName(QString::fromUtf8(ApplicationTitle));
    SubstituteWindowsFonts();
    // The printer set-up and font dialogs come from Qt; they speak German like the program.
    auto* qtTexts = new QTranslator(this);
    if (qtTexts->load(QLocale(QLocale::German, QLocale::Germany), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(qtTexts);
}

bool Application::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        ShowException(e.what());
    } catch (...) {
        ShowException(UnknownErrorText);
    }
    // After an exception has been shown, the event counts as not handled.
    return false;
}

void ShowException(const char* what)
{
    MessageBox(QString::fromUtf8(what), QString::fromUtf8(ApplicationTitle), MessageButtons::Ok,
               MessageIcon::Error);
}

} // namespace riredudod

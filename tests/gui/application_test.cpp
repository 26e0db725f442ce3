// The application object: its title and the display of exceptions from event handlers.
#include "application.h"
#include "scripted_platform.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QEvent>
#include <QObject>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

// Throws on QEvent::User, and counts and accepts QEvent::User + 1. One object can then show both
// that the application catches the exception and that later events still arrive.
class ThrowingObject : public QObject {
public:
    // Counts only the User + 1 events. The test expects exactly one after the event that failed.
    int handled = 0;

protected:
    bool event(QEvent* event) override
    {
        // The exception leaves event() while inside QCoreApplication::sendEvent. The application
        // must catch it there and show its text.
        if (event->type() == QEvent::User)
            throw std::runtime_error("Bild nicht gefunden");
        if (event->type() == QEvent::Type(QEvent::User + 1)) {
            ++handled;
            return true;
        }
        return QObject::event(event);
    }
};

TEST(Application, TitleIsTheProgramsShortName)
{
    EXPECT_EQ(QCoreApplication::applicationName(), QStringLiteral("Riredudod 7.2"));
}

// Qt's own dialogs (printer set-up, font) use the same standard texts.
TEST(Application, QtDialogsSpeakGerman)
{
    QDialogButtonBox buttons(QDialogButtonBox::Cancel | QDialogButtonBox::Apply);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Apply)->text(), QStringLiteral("Anwenden"));
}

TEST(Application, ExceptionFromAnEventHandlerIsShownAndEventsGoOn)
{
    testsupport::ScriptedPlatform platform;
    ThrowingObject object;
    QEvent failing(QEvent::User);
    // The handler never returned a value, so sendEvent reports false. The scripted platform
    // records the error box instead of showing it.
    EXPECT_FALSE(QCoreApplication::sendEvent(&object, &failing));
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0].text, QStringLiteral("Bild nicht gefunden"));
    EXPECT_EQ(platform.messages[0].caption, QStringLiteral("Riredudod 7.2"));
    EXPECT_EQ(platform.messages[0].icon, riredudod::MessageIcon::Error);

    QEvent next(QEvent::Type(QEvent::User + 1));
    EXPECT_TRUE(QCoreApplication::sendEvent(&object, &next));
    EXPECT_EQ(object.handled, 1);
}

} // namespace

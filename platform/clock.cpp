/*
 * Reads the current time through the platform in use, so a test's Platform can set it, and formats
 * dates as dd.MM.yyyy and times as hh:mm:ss.
 */
#include "clock.h"

#include "platform.h"

namespace riredudod {

QDateTime Platform::Now() const
{
    return QDateTime::currentDateTime();
}

QDateTime Now()
{
    return CurrentPlatform().Now();
}

QString ShortDateText(const QDate& date)
{
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString LongTimeText(const QTime& time)
{
    return time.toString(QStringLiteral("hh:mm:ss"));
}

QString TodayText()
{
    return ShortDateText(Now().date());
}

QString NowTimeText()
{
    return LongTimeText(Now().time());
}

} // namespace riredudod

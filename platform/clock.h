#pragma once
// The clock of the platform in use, and dates and times as German Windows writes them.
#include <QDateTime>
#include <QString>

namespace riredudod {

QDateTime Now();
// Short date format "dd.MM.yyyy" and long time format "hh:mm:ss".
QString ShortDateText(const QDate& date);
QString LongTimeText(const QTime& time);
QString TodayText();
QString NowTimeText();

} // namespace riredudod

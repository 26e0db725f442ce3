/*
 * Googletest printers for Qt strings, so a failed check shows the text quoted.
 */
#pragma once
// Readable failure messages for Qt's string types.
#include <QString>
#include <QStringList>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << '{';
    // Comparing addresses rather than text finds the last element even when strings repeat, and an
    // empty list prints {} without ever calling back().
    for (const QString& text : list) {
        PrintTo(text, os);
        *os << (&text == &list.back() ? "" : ", ");
    }
    *os << '}';
}

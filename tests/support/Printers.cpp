/*
 * Writes Qt values as text for test output: PrintTo gives strings in quotes with escapes, while
 * the stream operators write them plain.
 */
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <ostream>

void PrintTo(const QString& text, std::ostream* out)
{
    // The view overload does the escaping for strings and single characters alike.
    PrintTo(QStringView(text), out);
}

// Line breaks and no-break spaces are spelled out, since they are what makes two texts that look alike differ.
void PrintTo(QStringView text, std::ostream* out)
{
    *out << '"' << text.toString().replace(u'\r', "\\r").replace(u'\n', "\\n").replace(u'\t', "\\t").replace(QChar::Nbsp, "\\u00A0") << '"';
}

void PrintTo(QChar character, std::ostream* out)
{
    PrintTo(QString(character), out);
}

// Goes by way of std::string, so GoogleTest's own quoting and escaping apply.
void PrintTo(const QByteArray& bytes, std::ostream* out)
{
    *out << testing::PrintToString(bytes.toStdString());
}

// An invalid date prints as nothing.
void PrintTo(QDate date, std::ostream* out)
{
    *out << date.toString(Qt::ISODate);
}

void PrintTo(const QDateTime& moment, std::ostream* out)
{
    *out << moment.toString(Qt::ISODate);
}

std::ostream& operator<<(std::ostream& out, const QString& text)
{
    return out << text.toStdString();
}

std::ostream& operator<<(std::ostream& out, QStringView text)
{
    return out << text.toString();
}

/*
 * Declares the overloads in the global namespace, beside Qt's types, where argument-dependent
 * lookup finds them from inside GoogleTest.
 */
#pragma once

// Lets GoogleTest show Qt's values in comparisons and after <<.

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <iosfwd>

void PrintTo(const QString& text, std::ostream* out);
void PrintTo(QStringView text, std::ostream* out);
void PrintTo(QChar character, std::ostream* out);
void PrintTo(const QByteArray& bytes, std::ostream* out);
void PrintTo(QDate date, std::ostream* out);
void PrintTo(const QDateTime& moment, std::ostream* out);

// Without these, a QString could not be streamed into a failure message.
std::ostream& operator<<(std::ostream& out, const QString& text);
std::ostream& operator<<(std::ostream& out, QStringView text);

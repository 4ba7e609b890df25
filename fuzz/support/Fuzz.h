#pragma once

// A fuzz target is one reader of outside bytes, or one writer whose output must read back as what it was given (a round trip), driven
// by libFuzzer under the address and undefined-behaviour sanitizers. Each file under fuzz/ defines the two functions below;
// support/FuzzMain.cpp does the rest:
//
//     std::vector<QByteArray> Seeds() { return {ReadSeed(u"example.se")}; }
//     void Read(const QByteArray& bytes) { MappedBooks books; books.Import(WriteInput(u"input.se", bytes)); }
//
// The process has a private home folder, a fixed clock, no display and a scripted user who cancels every question.

#include <QByteArray>
#include <QString>

#include <vector>

// Inputs that the program itself writes or ships, made in code. They join the corpus at start.
std::vector<QByteArray> Seeds();
// Reads one input. What it finds wrong it must say, never crash on.
void Read(const QByteArray& bytes);

// Writes the bytes to a file of the process's own folder and answers its path. The same name is the same file for every input.
QString WriteInput(QStringView name, const QByteArray& bytes);
// The folder of the process's own files, ending with a separator.
QString InputFolder();

// The bytes of a file, empty when it cannot be read. Seeds come from the checkout and from the shipped data.
QByteArray ReadSeedFile(const QString& path);
// The shipped templates whose names match the pattern, such as u"br*.mal".
std::vector<QByteArray> ShippedTemplates(QStringView pattern);

// An object that lives as long as the process, made at its first use, for what every input shares.
template <class T>
T& Lasting()
{
    static T* const object = new T;
    return *object;
}

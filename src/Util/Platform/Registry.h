#pragma once

// Registry values, kept in a settings file of the user's with one section for each key. Keys are written with '\'.

#include <QString>
#include <QStringList>

enum class RegistryRoot { CurrentUser, LocalMachine, ClassesRoot };

// Empty when there is no such value. An empty name means the key's default value.
QString ReadRegistryString(RegistryRoot root, QStringView key, QStringView name);
int ReadRegistryInt(RegistryRoot root, QStringView key, QStringView name, int defaultValue = 0);
bool RegistryKeyExists(RegistryRoot root, QStringView key);
// The names of the keys directly under `key`, each once, as first written; one read of the file for a question about many keys.
QStringList RegistrySubkeys(RegistryRoot root, QStringView key);
// Whatever its type and data.
bool RegistryValueExists(RegistryRoot root, QStringView key, QStringView name);

bool WriteRegistryString(RegistryRoot root, QStringView key, QStringView name, QStringView value);
bool WriteRegistryInt(RegistryRoot root, QStringView key, QStringView name, int value);
bool DeleteRegistryValue(RegistryRoot root, QStringView key, QStringView name);

QString RegistryFilePath();

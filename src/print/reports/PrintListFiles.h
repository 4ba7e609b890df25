#pragma once

// Saving and opening print lists as the print centre offers it: the checks before saving, the user's own or the common folder, the
// file dialogs and what the user is told. The print centre shows the name that these answer in its label.

#include <QString>

#include <optional>

class Books;
class CPrintList;

enum class PrintListOwner { Own, Common };

// The folder of print lists: the user template folder, and unless the program runs standalone, its "Vallkor" folder with the
// user's own folder or "Gemensam" below. The user's signature comes from the start data of another program, so it is made one plain
// folder name: separators and ".." are dropped, and nothing is left of a signature without a usable character.
QString PrintListFolder(const Books& books, PrintListOwner owner);

// Each answers the chosen file's name, or nothing when the user cancelled or the file could not be written or read, which the user
// has then been told.
std::optional<QString> SavePrintList(const CPrintList& list, const Books& books);
std::optional<QString> OpenPrintList(CPrintList& list, const Books& books);

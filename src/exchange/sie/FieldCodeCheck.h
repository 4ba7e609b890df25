#pragma once

// Beside the SIE export: compares the field codes of the closing's accounts with those that the base-account chart gives their base
// accounts and lets the user take the chart's codes over, and marks the closing transactions exported when the bureau product asks
// for it. The commands that export SIE files may offer them; none does yet.

#include <functional>

class Books;
class CKopplingsTabell;
class QString;

// The answers of the question "Avvikande fältkod", by the ids of its buttons.
enum class FieldCodeAnswer { Yes = 1451, YesToAll = 1452, No = 1453, NoToAll = 1454, Cancel = 2 };

// Shows the question "Avvikande fältkod" with the text and answers the id of the pressed button (CMessageDlg::Ask in the program).
using FieldCodeQuestion = std::function<int(const QString& text)>;

// False when the user chose "Avbryt"; "Nej, ingen" ends the walk with true and changes nothing more. In automation mode the first
// difference ends it, with nothing changed, and nothing is asked.
bool CheckFieldCodesAgainstBaseChart(Books& books, const CKopplingsTabell& chart, const FieldCodeQuestion& ask);

// Marks every closing transaction exported when `startDataAsks`, the flag that the bureau product's start file sets.
void MarkClosingTransactionsExported(Books& books, bool startDataAsks);

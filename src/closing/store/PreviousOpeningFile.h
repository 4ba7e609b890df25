#pragma once

// Last year's opening balances of the accounts, which the fixed-asset notes take last year's movements from, and what the closing
// check holds the import to: this year's opening balances as the bookkeeping's file gave them, and how many of its vouchers were
// left out. They lie in a file of their own beside the data file, whose format other versions of the program read: a closing
// without the file, as every closing written before, does not know them, and the notes then leave those amounts empty.

#include <QList>
#include <QString>

class Books;
struct SieFileLayout;

// One record for each account whose opening balance is known, and none when the books know none of them.
bool WritePreviousOpeningBalances(const Books& books, const QString& path);
// Leaves every account's opening balance empty where the file is missing or says nothing of it. Answers the lines (from 1) of the
// records that it could not place: an account that does not read as a number or that the chart lacks, or an amount that does not
// read. What they held would be gone at the next save.
QList<int> ReadPreviousOpeningBalances(Books& books, const QString& path);
// The records of the file, as the reader takes them.
const SieFileLayout& PreviousOpeningFileLayout();

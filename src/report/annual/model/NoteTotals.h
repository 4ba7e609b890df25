#pragma once

// Seven notes of a digital K3 report have total rows that the program sums by element name. One object follows one walk.

#include "Util/PUtil/values/Num.h"
#include "closing/model/ClosingKinds.h"

struct ClosingSettings;

class NoteTotals {
public:
    static bool IsNoteTotalsNote(QStringView elementName);

    // At the start of every rubric.
    void BeginNoteTotals(const ClosingSettings& closing, const QString& elementName, int level);
    // For every cell of a year column. A total row gets its total in cellText.
    void CollectNoteTotalRow(QStringView elementName, QStringView value, Year year, QString& cellText);
    bool IsNoteTotalsActive() const { return !note.isEmpty(); }
    void ResetNoteTotals() { *this = {}; }

private:
    void CollectAppropriationRow(QStringView elementName, QStringView value, Year year, QString& cellText);
    void AddNoteTotalAmount(QStringView value, Year year);
    // Answers the total and starts a new one.
    QString TakeNoteTotal(Year year);
    CNum& Total(Year year) { return year == Year::Current ? currentYear : otherYears; }

    QString note;
    CNum0E currentYear;
    CNum0E otherYears;
};

#pragma once

// The checks of the annual report and of the Reko/Rex action lists. They add findings, ask nothing and change nothing that is saved:
// the tables of the notes are computed on the way, as printing computes them.

#include "blocks/engine/checks/CheckList.h"

class CBokfData;

void CheckNotesWithoutStatementReference(CCheckList& findings, CBokfData& data);
// The reconciled cells of each note against the statement rows that it explains.
void RunNoteDifferenceCheck(CCheckList& findings, CBokfData& data);
void CheckTaxeringText(CCheckList& findings, CBokfData& data);
void CheckAnnualReportTranslation(CCheckList& findings, CBokfData& data);
bool CheckAbbreviatedIncomeStatementTexts(CCheckList& findings, const CBokfData& data);
// Rows of the income statement by function without their English text.
bool CheckFuncIncomeStatementTranslation(CCheckList& findings, const CBokfData& data);

// These say nothing without the bureau product, whose routines the lists serve.
enum class BureauProduct { Absent, Present };
void CheckGeneralActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau);
void CheckAnnualReportActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau);
void CheckAppendixActionsRekoRex(CCheckList& findings, const CBokfData& data, BureauProduct bureau);

struct Translation {
    bool complete = true;
    QString missing{};          // the text that is there, when the other is not
    bool swedishPresent = false; // that text is the Swedish one
};
// A number needs no translation.
Translation IsTextTranslated(const QString& swedish, const QString& english);
bool IsNumberText(const QString& text);

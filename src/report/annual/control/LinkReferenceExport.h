// The rows of the report's notes with their group link references and amounts, as XML for the consolidation program: one element
// "Not" for each note that has a row to give, one "NotRad" for each row. The reference dialog shows the same export for a table that
// the user is editing, with the edited copy in the table's place.
#pragma once

#include "closing/model/AmountUnit.h"
#include "report/annual/compute/AmountFormula.h"
#include "report/annual/model/RepVisitor.h"

#include <QString>

class CRepTabell;

class CKopplingRefXmlWriter {
public:
    void SetNoteName(const QString& name) { noteName = name; }
    /// Opens the note's element before its first row. An empty amount is left out; one that is no number is written as "#".
    void WriteRow(const QString& rowName, const QString& reference, const QString& current, const QString& previous, bool sum,
                  bool partSum);
    void CloseNote();

    QString text;

private:
    QString noteName;
    QString openNote;
    bool noteOpen = false;
    int rowCounter = 0;
};

class CRepVisitorXMLKopplingRef : public CRepVisitorAllData {
public:
    /// With a table to replace, the replacement is written in its place, with its own level of references.
    CRepVisitorXMLKopplingRef(CReportCtrl& report, Statements& statements, CKopplingRefXmlWriter& writer,
                              const CRepTabell* replaced = nullptr, CRepTabell* replacement = nullptr, bool replacementRowLevel = true);

    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;

private:
    void WriteRowLevel(CRepTabell& table, int row, int currentColumn, int previousColumn);
    void WriteCellLevel(CRepTabell& table, int row, int currentColumn, int previousColumn, bool manyOfEach);

    FormulaContext formulas;
    CKopplingRefXmlWriter& writer;
    const CRepTabell* replaced;
    CRepTabell* replacement;
    bool replacementRowLevel;
    bool rowLevel = true;
};

/// The unit as the export names it.
QString LinkReferenceUnitText(AmountUnit unit);
/// The "Not" elements of the whole report, without the element around them.
QString ExportNoteRows(CReportCtrl& report, Statements& statements, const CRepTabell* replaced = nullptr, CRepTabell* replacement = nullptr,
                       bool rowLevel = true);
/// The element "ArsRedovisningKopplingsRefNot" of the whole report, with `replacement` written in the place of `replaced`.
QString ExportTableReferences(CReportCtrl& report, Statements& statements, const CRepTabell* replaced, CRepTabell* replacement,
                              bool rowLevel);

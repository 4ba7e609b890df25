#pragma once

// Brings the report of a closing written by an older version to the current layout, and moves a report on to the next year.

#include "report/annual/compute/AmountFormula.h"
#include "report/annual/model/RepVisitor.h"

#include <QHash>
#include <set>
#include <utility>

class CReportCtrl;
class Statements;

inline constexpr QStringView docIdConversionFileName = u"ARKONVID.MAL";

// The closing's file versions before which each conversion runs.
namespace ReportVersion {
inline constexpr int yearTexts = 55;        // year texts from heading placeholders: below this
inline constexpr int fixedYearLayouts = 57; // below this
inline constexpr int docIdsByHeading = 55;  // up to and including this
inline constexpr int ownNoteIds = 67;       // up to and including this
inline constexpr int swedishOnly = 132;     // up to and including this: the English texts came later
inline constexpr int k2NoteHeadings = 148;  // below this; at it, the repair of its mistake
} // namespace ReportVersion

bool IsCurrentYearMarker(QStringView heading);
bool IsPreviousYearMarker(QStringView heading);
// An id equal to the present one but for case changes nothing; under digital submission a given id is not replaced by another.
void SetDocIdChecked(CReportRub& rubric, const QString& docId, const ClosingSettings& closing);

// Gives the year texts "Aktuellt" and "Föregående" to columns headed by the old placeholders such as "#AKTÅR#" and "#FGÅR#", and
// to the columns of a later table of the same rubric that has as many columns and no headings.
class CRepVisitorUpdateVersionAktAR2AR : public CRepVisitorAllData {
public:
    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;

private:
    void Forget() { currentColumn = previousColumn = columnCount = -1; }

    int currentColumn = -1;
    int previousColumn = -1;
    int columnCount = -1;
};

// Gives the year texts of the standard tables of older templates, known by the name of their alternative.
class CRepVisitorUpdateVersionAktAR2ARSPECIAL : public CRepVisitorAllData {
public:
    CRepVisitorUpdateVersionAktAR2ARSPECIAL();
    void VisitAlt(CReportAlt& alt) override;
    void VisitTable(CRepTabell& table) override;

private:
    QHash<QString, QStringList> layouts; // the year texts of columns 1, 2 ...
    const QStringList* layout = nullptr;
};

// Gives ids to rubrics by their names, from the file ARKONVID.MAL: lines "#ID id level name".
class CRepVisitorConvertDocId : public CRepVisitorAllData {
public:
    CRepVisitorConvertDocId(const QString& conversionFile, const ClosingSettings& closing);
    bool LoadDocIdTable(const QString& path);
    void VisitRub(CReportRub& rubric) override;

private:
    const ClosingSettings& closing;
    QHash<QString, QString> idsByName;
};

// Gives the user's own notes without an id the next free id "E<n>".
class CRepVisitorConvertDocId2 : public CRepVisitorAllData {
public:
    explicit CRepVisitorConvertDocId2(CReportCtrl& report) : ctrl(report) {}
    void VisitRub(CReportRub& rubric) override;

private:
    CReportCtrl& ctrl;
};

// Moves every table one year back for the next year's closing, and clears the rubrics' ready marks. A formula of this year leaves
// its value as a fixed amount of the previous year; a typed amount moves; what was empty empties the later year unless that holds a
// formula. A cell with "//" takes the text after it as its new text; "// =" takes this year's amount as it was printed, a zero too.
class CRepVisitorConvertYear2 : public CRepVisitorAllData {
public:
    CRepVisitorConvertYear2(CReportCtrl& report, Statements& statements);
    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;

    static int FindColumnByYear(const CRepTabell& table, int first, int yearsBack);
    void MoveColumnValues(CRepTabell& table, int from, int to);
    void ClearCurrentYearValues(CRepTabell& table);
    void ReplaceByYear2Text(CRepTabell& table);
    void ShiftTableYears(CRepTabell& table);

private:
    void SetText(CRepTabell& table, int column, int row, const QString& text);
    QString OverviewFigureAsPrinted(const QString& amount, const QString& printed) const;

    FormulaContext formulas;
    std::set<std::pair<int, int>> takesAmountAsPrinted; // the table's cells, by column and row, whose next text is "="
    bool firstYear;                                     // the closing being left has no year before it
};

// The K2 note headings of before 2016 get those of today, once, when a closing moves into the first year that starts in 2016.
class CRepVisitorConvertYear2UpdateNames : public CRepVisitorAllData {
public:
    explicit CRepVisitorConvertYear2UpdateNames(const ClosingSettings& closing) : closing(closing) {}
    void VisitRub(CReportRub& rubric) override;
    bool RenameRubricHeading(CReportRub& rubric, QStringView docId, QStringView oldText, const QString& newText, const QString& english);

    bool changed = false;

private:
    const ClosingSettings& closing;
};

// Mends the version that put the English heading into the Swedish one of these notes.
class CRepVisitorConvertYear2UpdateNamesVERSION148 : public CRepVisitorAllData {
public:
    explicit CRepVisitorConvertYear2UpdateNamesVERSION148(const ClosingSettings& closing) : closing(closing) {}
    void VisitRub(CReportRub& rubric) override;
    bool RepairRubricTexts(CReportRub& rubric, QStringView docId, const QString& swedish, const QString& english);

    bool changed = false;

private:
    const ClosingSettings& closing;
};

// The conversions for a report that a closing of the given file version held, run after CReportCtrl::Open.
// False when the report had to be opened again and that failed.
bool ConvertReportFromVersion(CReportCtrl& report, int fileVersion);
// For the closing of the next year: the shift, then the headings.
bool ShiftReportToNextYear(CReportCtrl& report, Statements& statements);
// The headings alone. False when the report had to be opened again and that failed.
bool UpdateReportYearNames(CReportCtrl& report);

#pragma once

// The plain properties of the elements of an annual report. The parser fills these records, the elements derive from them, and the
// writer reads them. Whoever assigns to one in an element calls that element's SetModified.

#include "closing/model/Bilingual.h"
#include "closing/model/ClosingKinds.h"

#include <QString>

#include <optional>

// How a text looks. What is left unset is inherited; see CArTextStyle.
struct RepStyle {
    QString font{};
    std::optional<int> size{};
    std::optional<bool> bold{};
    std::optional<bool> italic{};
    std::optional<bool> underline{}; // not for rows
    QString placement{};

    bool operator==(const RepStyle&) const = default;
};

// Stands for a line break in headings and cells of a file.
inline constexpr QStringView lineBreakMark = u"@NyRad";
// SplitBilingualText, with every lineBreakMark turned into CR LF.
Bilingual SplitMarkedText(QString text);

struct RubricAttributes {
    static constexpr int deepestLevel = 6;

    Bilingual heading; // what is printed; the name only identifies
    int level = 0;
    bool isNote = false;
    bool pageBreak = false;
    RepStyle style;
    // For level 1.
    std::optional<bool> showPageHeader;
    std::optional<bool> showPageNumber;
    std::optional<bool> startPageNumbering;
    QString docId; // identifies a standard document whatever its name
    std::optional<int> linkAltIndex;
    std::optional<bool> linkRowLevel = true;
    bool k2Default = false;
    bool k3Default = false;
    int sourceLine = 0;
};

// The rule set that an alternative is written for.
enum class AltKind { New = -1, Unmarked = 0, K2 = 2, K3 = 3 };

struct AltAttributes {
    AltKind kind = AltKind::New;
    bool k2NoDefault = false;
    bool k3NoDefault = false;
    bool k2Only = false;
    bool k3Only = false;
    bool xbrl = false; // the wording that digital submission uses
    bool xbrlNoExport = false;
    int version = 0;
    std::optional<CompanyType> companyType; // none: for every company
};

struct TextAttributes {
    Bilingual text;
    RepStyle style;
    QString elementName;
};

struct TableAttributes {
    bool lines = true;
    QString xbrlTuple;
    QString xbrlPeriod;
};

// What a column or a cell holds.
enum class CellKind {
    Text = 63040,
    Number = 63041,
    NumberSum = 63042,
    Amount = 63043,
    AmountSum = 63044,
    Number0 = 63079,
    Number1 = 63080,
    Number2 = 63081,
    NumberText = 63099,
    NoteRef = 63101,
    Date = 63134,
    ChoiceList = 63135
};

// The year texts of columns, from this year to four years back.
inline constexpr QStringView columnYearTexts[] = {u"Aktuellt", u"Föregående", u"FFöregående", u"FFFöregående", u"FFFFöregående"};

struct ColumnAttributes {
    CellKind kind = CellKind::Text;
    Bilingual heading;
    int width = 0; // 0: not given
    QString year;  // one of columnYearTexts, or empty
    RepStyle style;
    QString xbrlElement;
    bool xbrlInstant = false;
    bool xbrlShares = false;
    bool xbrlPercent = false;
    bool xbrlCredit = false;
    QString tupleElementName;

    // The index of the year text in columnYearTexts.
    std::optional<int> GetYearsBack() const;
};

// What the user can set on a row, and on the heading row of a table.
struct RowProperties {
    RepStyle style;
    std::optional<int> spacing; // per cent
    bool newSum = false;        // a block of rows to sum starts here
    bool notInSum = false;
    bool subheading = false; // printed also without amounts
};

struct RowAttributes : RowProperties {
    QString elementName;
    bool subSubheading = false;
    QString linkReference;
};

// What the user can set on a cell.
struct CellProperties {
    RepStyle style;
    bool checkAgainstNote = false;
    bool checkPreviousYearAgainstNote = false;
    bool takesRoundingDifference = false;
    std::optional<CellKind> kind; // none: as the column
};

struct CellAttributes : CellProperties {
    Bilingual text; // a typed value, a formula, or a marker such as "#SUM#"
    QString linkRowReference;
    QString elementName;
};

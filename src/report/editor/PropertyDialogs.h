// "Egenskaper rad", "Egenskaper cell", "Egenskaper rubrik" and "Egenskaper text": the typography of one element of the report. Each list
// offers the explicit values and one entry that inherits, labelled with where the inherited value comes from, such as "Standard (11)";
// choosing it stores the value as not set. The caller builds the inherited style and the element's own copy of it.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "app/base/dialogs/BaseDialog.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/style/ArTextStyle.h"

class CPCombo;
class CRepText;
class CReportElement;
class CReportRub;

/// "Standard (Arial)"; the value alone when either is empty.
QString MakeOriginLabel(const QString& origin, const QString& value);
/// The label when the value is inherited from elsewhere (adding it to the list), else the value.
QString SelectOriginLabel(const QString& origin, const QString& value, const QString& ownOrigin, CPCombo& list);
QString YesNoText(bool flag);
/// Empty for a text that inherits.
QString StringFromCombo(const QString& text);
/// -1 for a text that inherits, 1 for "Ja", 0 for "Nej", else the number that the text begins with, or 0.
int IntFromCombo(const QString& text);
/// The cell kind at a position of the type list; none for "Standard (Enligt kolumn)" or a position outside it.
std::optional<CellKind> CellKindAtPosition(int position);
/// -1 for a kind that the list does not offer.
int PositionOfCellKind(std::optional<CellKind> kind);

/// What the property dialogs share: the four lists of every text, the placement, and the two styles.
class CEgenskaperBaseDlg : public CBaseDialog {
public:
    enum FontControl { Font = 9561, Size = 9562, Bold = 9564, Italic = 9566, Placement = 9568 };

protected:
    CEgenskaperBaseDlg(const CArTextStyle& inherited, const CArTextStyle& current, QWidget* parent);

    void FillFontLists();
    void SelectFontLists(const QString& ownOrigin);
    /// The size must be inherited or at least 1; otherwise the user is told and the list gets the focus.
    bool CheckSize();
    QString ListText(int id) const;

    CArTextStyle inherited, current;
};

class CEgenskaperRadDlg : public CEgenskaperBaseDlg {
public:
    enum Control { Spacing = 9569, NewSum = 9599, NotInSum = 9570, PrintWithoutAmounts = 9571 };

    /// The row may be CRepTabell::headingRow.
    CEgenskaperRadDlg(CRepTabell& table, int row, const CArTextStyle& inherited, const CArTextStyle& current, QWidget* parent = nullptr);

    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    CRepTabell& table;
    int row;
    CDInt newSum, notInSum, subheading;
};

class CEgenskaperCellDlg : public CEgenskaperBaseDlg {
public:
    enum Control {
        Underline = 9567,
        CellType = 9945,
        CurrentYear = 9577,
        PreviousYear = 9576,
        RoundingDifference = 9944,
        TypeArea = 9946,
    };

    /// A cell of a table, or a column heading with CRepTabell::headingRow.
    CEgenskaperCellDlg(CRepTabell& table, int row, int column, const CArTextStyle& inherited, const CArTextStyle& current,
                       QWidget* parent = nullptr);
    /// A body text ("Egenskaper text", template 813).
    CEgenskaperCellDlg(CRepText& text, CReportElement& owner, const CArTextStyle& inherited, const CArTextStyle& current,
                       QWidget* parent = nullptr);
    /// A rubric heading ("Egenskaper rubrik").
    CEgenskaperCellDlg(CReportRub& rubric, const CArTextStyle& inherited, const CArTextStyle& current, QWidget* parent = nullptr);

    void EndWithOK() override;
    int GetHelpId() const override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    RepStyle ReadStyle(bool withPlacement) const;

    CRepTabell* table = nullptr;
    int row = CRepTabell::headingRow;
    int column = 0;
    CRepText* text = nullptr;
    CReportElement* textOwner = nullptr;
    CReportRub* rubric = nullptr;
    CDInt underline, currentYear, previousYear, roundingDifference;
};

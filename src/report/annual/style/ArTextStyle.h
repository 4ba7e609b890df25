#pragma once

// The look of one text, settled step by step: CArTypography::GetTextStyle, then the row and the cell, the body text or the rubric.

#include "Util/PUtil/print/layout/LayoutTypes.h"
#include "report/annual/model/Attributes.h"
#include "report/annual/style/ArTypography.h"

class CPrintDataRTF;
class CReportRub;
class CRepTabell;
struct ClosingSettings;

// Where a value came from. The property dialogs show it beside inherited values.
enum class StyleOrigin { Own, Standard, Row };
QString StyleOriginText(StyleOrigin origin);

inline constexpr QStringView placementByColumnKind = u"Enligt kolumntyp";

class CArTextStyle {
public:
    enum class Lines { Single, Multiple };

    struct Origins {
        StyleOrigin font{}, size{}, bold{}, italic{}, underline{}, placement{}, spacing{};
    };

    TextKind kind = TextKind::Body;
    QString font;
    int size = -1;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    QString placement;
    std::optional<int> spacing;
    bool checkAgainstNote = false;
    bool checkPreviousYearAgainstNote = false;
    bool takesRoundingDifference = false;
    bool newSum = false;
    bool notInSum = false;
    bool subheading = false;
    Origins origins;

    void Reset() { *this = {}; }
    // These two answer whether the row or the cell has formatting of its own. The row may be CRepTabell::headingRow.
    bool ApplyRowProperties(const CRepTabell& table, int row);
    bool ApplyCellProperties(const CRepTabell& table, int row, int column);
    void ApplyTextProperties(const CRepText& text);
    void ApplyRubricProperties(const CReportRub& rubric);

    FontStyles GetFontStyles() const;
    HorizontalAlign GetAlignment(HorizontalAlign byColumnKind) const;
    void PrintText(CPrintDataRTF& target, const QString& text, int left, int right, HorizontalAlign byColumnKind,
                   Lines lines = Lines::Single) const;

private:
    bool Apply(const RepStyle& style, StyleOrigin origin);
};

TextKind GetTableRowTextKind(const CRepTabell& table, int row, const ClosingSettings& closing);

#pragma once

// A row of a balance sheet or an income statement. Its kind is Root (top heading), Folder (heading), Document (account row), Sum,
// Line, EmptyRow, PageBreak or End.

#include "Util/PUtil/files/NodeInfo.h"
#include "closing/model/KontoHanterare.h"
#include "report/statements/PerYear.h"
#include "report/statements/TranslateInterface.h"

#include <memory>
#include <span>

class CBrRrTreeNodePtrList;

// What the template says about the look of a row.
struct RowStyle {
    static constexpr int byLevel = -1;

    int fontSize = byLevel;
    int rowHeight = byLevel; // per cent of a line
    int bold = byLevel;      // or 0 or 1
    int italic = byLevel;
    bool subHeading = false; // always printed, with its amounts
    bool boldSum = false;
    bool hideWhenZero = false;
    bool headingRow = false; // always printed

    bool operator==(const RowStyle&) const = default;
};

// The side whose rounding difference a row takes. The income statement uses the first.
struct RoundingMarks {
    bool assets = false;
    bool equityAndLiabilities = false;

    bool Any() const { return assets || equityAndLiabilities; }
};

// What a row holds besides its place in the outline.
struct StatementRowData {
    QString englishText;
    QString intervals;     // of base accounts: "1510..1519,1930"
    QString noteReference; // the name by which notes refer to the row, such as "@41"
    QString elementName;   // in a digital annual report
    BalanceSide balanceCondition = BalanceSide::Any;
    bool assetSide = false;
    PerYear<RoundingMarks> rounding;
    RowStyle style;

    // Results of the last calculation.
    YearAmounts amount;
    // Of a post or a sum in report units: its amount before rounding, which a note that adds up the same accounts compares with its own.
    PerYear<CNum6> exact{};
    // Of the heading of the year's result in the balance sheet: the result that the books have not yet booked to equity, which its amount
    // holds beyond its accounts.
    YearAmounts unbookedResult;
    bool hidden = false;
    bool hasAmount = false;
};

class CBrRrMallNodeInfo : public CNodeInfo, public StatementRowData, public CTranslateInterface {
public:
    CBrRrMallNodeInfo();
    CBrRrMallNodeInfo(int level, const QString& text, NodeKind kind, int id = 0);
    ~CBrRrMallNodeInfo() override;

    // The sub-list is copied only when both rows have one.
    void CopyFrom(const CBrRrMallNodeInfo& other);
    std::unique_ptr<CBrRrMallNodeInfo> Clone() const;

    bool IsHeading() const { return kind == NodeKind::Root || kind == NodeKind::Folder; }
    bool IsAccountRow() const { return kind == NodeKind::Document; }
    bool IsSumRow() const { return kind == NodeKind::Sum; }
    bool IsSubheadingOrHeadingRow() const { return style.subHeading || style.headingRow; }
    // What the text of an account row begins with.
    int GetAccountNumber() const { return LeadingNumber(text); }
    // Case and trailing blanks do not count.
    bool HasText(QStringView wanted) const;
    bool HasAnyText(std::span<const QStringView> wanted) const;
    bool HasElementName(QStringView wanted) const;
    // The total of equity: a company's "Summa eget kapital", or the owners' "Eget kapital vid räkenskapsårets slut" of a partnership, a
    // sole trader and an årsbokslut.
    bool IsEquityTotal() const;

    // From a line such as: #RAD 2 "Kundfordringar" 1510..1519@41
    void InitFromLine(CSieFile& file, const QString& line) override;
    // Only old closings hold rows as records; see Statements::ApplyRoundingRowIds.
    bool Read(CPCacheFile& file) override;
    bool Write(CPCacheFile&) const override { return false; }
    bool IsInUse(const CTreeNodePtrList* list, UseScope scope) override;
    int GetIcon(IconUse use) const override;

    TextPair GetText() const override { return {text, englishText}; }
    bool SetText(const QString& swedish) override;
    bool SetOtherText(const QString& english) override;
    void AttachFormatBar(CBaseBokfData& closing, QObject* window) override;
    bool IsAnnualReportText() const override { return false; }
    bool CanChangeText() override { return true; }

    std::unique_ptr<CBrRrTreeNodePtrList> subList;
};

using StatementRow = CBrRrMallNodeInfo;

#pragma once

// The K2 digital template generator: the text of "ardokk2digital.mal" in the report language, from the section file
// "TemplateK2Digital.txt" and the table files of the management report, the cash-flow analysis and the notes, with the meta file for
// the account and base-data fields. It returns text and writes no file.
//
// Its state runs on from one table file to the next within a run, as the files are parts of one template: a tuple or a skip left
// open at the end of a file is closed by a line of the next.

#include "common/DigitalMetaFile.h"
#include "common/TemplateLine.h"

#include <array>

struct ClosingSettings;

// The members of an open tuple, at most fifteen.
class TupleBuffer {
public:
    static constexpr int slotCount = 15;

    void Reset();
    void Add(const CTemplateLine& line);
    int Count() const;
    const CTemplateLine& Slot(int index) const { return members[index]; }

    bool active = false;
    int level = -1;

private:
    std::array<CTemplateLine, slotCount> members{};
};

// A group heading (abstract row) was written, with Level + 1 of its line.
struct SubheadingState {
    bool active = false;
    int level = -1;
};
// The lines below a special element are being skipped.
struct SkipState {
    bool active = false;
    int level = -1;
};

// What the line handling keeps from line to line and file to file.
struct K2GeneratorState {
    SubheadingState subheading;
    SkipState skip;
    TupleBuffer tuple;
    int rubricLevelOffset = 0;           // 0 or -1
    bool informationSectionMode = false; // within the information on the income statement and balance sheet
};

// The state of this process's runs; tests reset it.
K2GeneratorState& K2State();
void ResetK2GeneratorState();

class CDigitalTemplateGenerator {
public:
    explicit CDigitalTemplateGenerator(const ClosingSettings& closing);

    void ProcessLine(const CTemplateLine& line, QString& output);
    void WriteRubric(const CTemplateLine& line, QString& output);
    void WriteRow(const CTemplateLine& line, QString& output);

private:
    void WriteTableHead(QStringView element, QString& output) const;

    const ClosingSettings& closing;
    bool afterRubric = true;
    CDigitalMetaTable metadata;
};

// The text generated from one table file; fileNotFoundText, after the warning, when it cannot be read.
QString ProcessTemplateTable(const QString& path, const ClosingSettings& closing);
// The whole template. Rule set 3 takes the K3 notes.
QString BuildK2DigitalTemplate(int ruleSet, const ClosingSettings& closing);

// The text rules.
QString GetAmountCellText(const CTemplateLine& line, const CDigitalMetaTable& metadata, bool currentYear);
QString FormatAccountCell(QStringView rowTitle, QStringView accounts, bool currentYear);
QString FormatBaseDataCell(QStringView field, bool currentYear);
QString WrapTitle(const QString& title, int width);
bool IsEquityTableElement(QStringView element);
void WriteTupleTable(const TupleBuffer& buffer, QString& output);
void BeginTuple(TupleBuffer& buffer, const CTemplateLine& rubricLine);
bool IsTwoYearTupleElement(QStringView element);
// The whole text is replaced when it equals the one looked for, ignoring case.
void ReplaceIfEqual(QString& text, QStringView wanted, QStringView replacement);
void AppendWithCrLf(QString& target, QStringView line);
QString GetItemTypeColumnKind(QStringView itemType);
QString WrapKnownColumnTitle(QString title);
bool IsAtOrBelowTupleLevel(const TupleBuffer& buffer, const CTemplateLine& line);
QString GetDefaultAttribute(QStringView element, const CDigitalMetaTable& metadata);
QString GetManagementReportAltTitle(QStringView element, const QString& rowTitle, int alternative, bool& extra);
QString GetPageBreakAttribute(QStringView element);
QString GetPageNumberAttribute(QStringView element);
bool IsCashFlowGroupAbstract(const CTemplateLine& line, const ClosingSettings& closing);

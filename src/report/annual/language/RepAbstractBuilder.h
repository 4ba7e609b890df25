#pragma once

// The constructs of the report language, in the order of a file. The parser calls these; CReportBuilder makes a document of them, and
// CReportSaver writes them as text.

#include "report/annual/model/Attributes.h"

enum class ReportFileKind { Template, Data };

// The word that tells which rule set a file was written under. The numbers are those of RuleSet.
enum class RuleSetMark { None = 0, K1 = 1, K2 = 2, K3 = 3 };

struct RubricHeader : RubricAttributes {
    QString name;
    QString ruleSetName; // replaces the name when it is not empty
    QString noteList;
    QString condition;
    bool hasDefault = false;
    int status = 0;
};

struct AltHeader : AltAttributes {
    QString name;
    QString condition;
    bool hasDefault = false;
    bool edited = false;
    bool inactive = false;
};

class CRepAbstractBuilder {
public:
    virtual ~CRepAbstractBuilder() = default;

    virtual void BeginDocument(const QString& name) = 0;
    virtual void SetFormatVersion(const QString& version) = 0;
    virtual void SetFileType(ReportFileKind kind, const QString& customerNumber, const QString& closingName) = 0;
    virtual void SetRuleSetMark(RuleSetMark mark) = 0;
    virtual void SetPageFooter(const QString& text) = 0;
    virtual void SetPageHeading(const QString& text) = 0;
    virtual void SetContentsHeadings(const QString& left, const QString& right) = 0;
    virtual void BeginRubric(const RubricHeader& header) = 0;
    virtual void BeginAlternative(const AltHeader& header) = 0;
    // Of the latest alternative, or of the rubric before it has one.
    virtual void SetHelpText(const QString& text) = 0;
    virtual void AddBodyText(const TextAttributes& text) = 0;
    virtual void BeginTable(const TableAttributes& table) = 0;
    virtual void AddColumn(const ColumnAttributes& column) = 0;
    virtual void AddRow(const RowAttributes& row) = 0;
    virtual void AddCell(const CellAttributes& cell) = 0;
    virtual void AddFieldDef(const QString& key, const QString& value) = 0;
};

#pragma once

// Makes a document of what the parser reads. It changes nothing outside that document.

#include "report/annual/language/RepAbstractBuilder.h"
#include "report/annual/model/ReportDoc.h"

class CRepTabellRad;

// What a file is read for.
enum class ReportReading {
    Normal,
    // From another closing, whose notes refer to their rows by name.
    Import,
    // From a closing so old that only a rubric's name tells the form of its income statement.
    OldClosing
};

class CReportBuilder : public CRepAbstractBuilder {
public:
    explicit CReportBuilder(ReportContext& shared, ReportReading purpose = ReportReading::Normal) : context(shared), reading(purpose) {}

    std::unique_ptr<CReportDoc> TakeDocument() { return std::move(document); }
    bool IsK2() const { return mark == RuleSetMark::K2; }
    bool IsK3() const { return mark == RuleSetMark::K3; }
    // Found only for ReportReading::OldClosing.
    std::optional<IncomeStatementType> GetIncomeStatementForm() const { return incomeStatementForm; }

    void BeginDocument(const QString& name) override;
    void SetFormatVersion(const QString& version) override { document->formatVersion = version; }
    void SetFileType(ReportFileKind kind, const QString& customerNumber, const QString& closingName) override;
    void SetRuleSetMark(RuleSetMark fileMark) override { mark = fileMark; }
    void SetPageFooter(const QString& text) override { document->pageFooter = text; }
    void SetPageHeading(const QString& text) override { document->pageHeading = text; }
    void SetContentsHeadings(const QString& left, const QString& right) override;
    void BeginRubric(const RubricHeader& header) override;
    void BeginAlternative(const AltHeader& header) override;
    void SetHelpText(const QString& text) override;
    void AddBodyText(const TextAttributes& text) override;
    void BeginTable(const TableAttributes& attributes) override;
    void AddColumn(const ColumnAttributes& column) override;
    void AddRow(const RowAttributes& attributes) override;
    void AddCell(const CellAttributes& cell) override;
    void AddFieldDef(const QString& key, const QString& value) override { document->fieldTable.SetValue(key, value); }

private:
    // Answers the name that the rubric gets.
    QString TakeIncomeStatementForm(const QString& name);
    CReportRub& PlaceRubric(std::unique_ptr<CReportRub> added);
    bool IsDefault(const AltHeader& header) const;
    CReportAlt& PlaceAlternative(std::unique_ptr<CReportAlt> added, const AltHeader& header);

    ReportContext& context;
    ReportReading reading;
    std::unique_ptr<CReportDoc> document;
    RuleSetMark mark = RuleSetMark::None;
    std::optional<IncomeStatementType> incomeStatementForm;

    std::vector<RubricParent*> openParents; // by depth: the document, then the last rubric of each depth
    CReportRub* rubric = nullptr;
    CReportAlt* alt = nullptr;
    std::unique_ptr<CReportAlt> droppedAlt; // takes the items of an alternative that the rule set has no use for
    CRepTabell* table = nullptr;
    CRepTabellRad* row = nullptr;
};

// The name of the income statement's rubric and alternative, and the form that it or an older name stands for.
inline constexpr QStringView incomeStatementName = u"Resultaträkning";
std::optional<IncomeStatementType> IncomeStatementFormOfName(QStringView name);

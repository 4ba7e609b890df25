#pragma once

// Reads the annual report as the digital submission sends it: for every document, statement row, table cell and body text that
// carries an element name, a document value; the report's documents, the note references of statement rows and cells, and the
// headings that the user changed against the template. While it reads, it checks the values into five lists, which the submission
// document counts and the closing check shows. One visitor serves one walk.

#include "report/annual/compute/AmountFormula.h"
#include "report/annual/compute/FaststellseData.h"
#include "report/annual/model/Attributes.h"
#include "report/annual/model/RepVisitor.h"

#include <QHash>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class CBokfData;
class CReportDoc;
class CBrRrTreeNodePtrList;
class CBrRrMallNodeInfo;
using StatementRow = CBrRrMallNodeInfo;
using StatementTree = CBrRrTreeNodePtrList;

// One value of the submission. Two are equal when their year ids are and their texts are by the program's text equality.
struct CDocumentValues {
    QString documentId;
    QString key;
    QString value; // escaped for a JSON string
    int yearId = -1;

    bool operator==(const CDocumentValues& other) const;
};

// What happened to one value that was added.
struct ValueConflict {
    QString mapKey;
    QString earlierValue;
    QString newValue;
    bool conflict = false;
    bool rejectedYear = false;
};

struct CNoteReferenceValues {
    enum Kind { None = 0, BalanceSheetRow = 1, IncomeStatementRow = 2, TableCell = 3 };
    QString key;
    QStringList notes;
    int kind = None;
};

// The headings of the template, by document id, a TAB and the key; shared by the template's pass and the data's.
using HeadingMap = QHash<QString, QString>;

class CVisitorGetData : public CRepVisitorAllData {
public:
    // The short key leaves the document id out of the keys that find a second value, and reads amounts in whole units; the closing
    // check reads so. The template flag records headings into the map; the digital flag follows the digital templates' rules.
    CVisitorGetData(CBokfData& data, bool shortKey, bool templatePass, HeadingMap* headings, bool digital);
    ~CVisitorGetData() override;

    void VisitDoc(CReportDoc& doc) override;
    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;

    // Records a value, and adds it unless told not to; the record tells what happened.
    void AddDocumentValue(const QString& documentId, const QString& key, QString value, int yearId, ValueConflict& conflict,
                          bool noAdd = false);
    void AddValue(const QString& documentId, const QString& key, const QString& value, int yearId, bool noAdd = false);
    // A zero row is checked but not added; answers that.
    bool AddStatementValue(bool balanceSheet, const QString& elementName, const QString& amount, int yearId, bool zero);

    void CollectStatementValues(bool balanceSheet);
    void CollectStatementNoteReferences(const StatementTree& tree, const StatementRow& row, bool balanceSheet);
    void CheckHeaderOverride(const QString& key, const QString& heading);
    // The statements' row captions: into the map from the templates of the rule set, or against it from the closing's statements.
    void CollectHeaderOverrides();

    // The management report's opening sentence, the certificate of adoption and the signatures.
    void AddManagementReportIntro(CReportRub& rubric);
    void AddAdoptionCertificate(CReportRub& rubric);
    void AddSignatures(CReportRub& rubric);

    void CheckReportYears();
    bool HasDocument(const QString& elementName) const;
    // The first value of the document under the key, in any year, escaped. The auditor's dissent gives only whether it was empty.
    bool GetDocumentValue(const QString& documentId, const QString& key, QString& value) const;
    void RemoveDocument(const QString& elementName);
    void AppendDocument(const QString& elementName) { documents << elementName; }
    void AddError(const QString& text) { errors << text; }
    void AddWarning(const QString& text) { warnings << text; }

    // An index outside the list gives an empty text.
    QString GetErrorText(int index) const { return errors.value(index); }
    QString GetWarningText(int index) const { return warnings.value(index); }
    QString GetCodeErrorText(int index) const { return codeErrors.value(index); }
    QString GetFirstColumnErrorText(int index) const { return firstColumnErrors.value(index); }
    QString GetDocumentIdErrorText(int index) const { return documentIdErrors.value(index); }

    bool IsShortKey() const { return shortKey; }
    const QList<CDocumentValues>& GetDocumentValues() const { return values; }
    const QStringList& GetDocuments() const { return documents; }
    const QStringList& GetHeaderOverrides() const { return headerOverrides; }
    const QList<CNoteReferenceValues>& GetNoteReferences() const { return noteReferences; }
    const CFaststellseData& GetCertificate() const { return certificate; }
    const QStringList& GetErrors() const { return errors; }
    const QStringList& GetWarnings() const { return warnings; }
    const QStringList& GetCodeErrors() const { return codeErrors; }
    const QStringList& GetFirstColumnErrors() const { return firstColumnErrors; }
    const QStringList& GetDocumentIdErrors() const { return documentIdErrors; }
    CBokfData& GetData() const { return data; }

private:
    bool IsK3() const;
    bool IsDigitalK3() const;
    void VisitRubricItems(CReportRub& rubric);
    QString GetColumnYearText(const CRepTabell& table, int column) const;
    int GetColumnYearId(const CRepTabell& table, int column, int row) const;
    bool IsOpeningBalanceCaption(const QString& text) const;
    QString NormaliseCellValue(const QString& result, CellKind kind) const;
    void ReportConflict(const ValueConflict& conflict, const QString& key, const QString& firstText, const QString& yearText, bool sumCell);
    void CollectStatementHeaderOverrides(bool balanceSheet, const CBrRrTreeNodePtrList& tree);

    CBokfData& data;
    QList<CDocumentValues> values;
    QStringList documents;
    QStringList headerOverrides;
    QList<CNoteReferenceValues> noteReferences;
    CFaststellseData certificate;
    bool dissentEmpty = false;
    bool shortKey = false;
    bool templatePass = false;
    bool digital = false;
    QString currentDocumentId;
    QString currentHeading;
    QString currentNoteHeading;
    QString currentRubricName; // whose texts may mark it as not submitted
    QHash<QString, QString> valueMap;
    QHash<QString, QString> textFacts; // the note heading under which each text element, in lower case, was first sent
    HeadingMap* headings = nullptr;
    QStringList errors, warnings, codeErrors, firstColumnErrors, documentIdErrors;
    std::unique_ptr<FormulaContext> formulas;
    std::array<bool, 4> yearValid{};
};

// "%s___%d" with the short key, else "%s__%s___%d".
QString MakeValueMapKey(bool shortKey, const QString& documentId, const QString& key, int yearId);
bool ContainsDocumentValue(const QList<CDocumentValues>& values, const CDocumentValues& value);
// A valid date followed by "T00:00:00"; anything else is empty.
QString ToDateTimeValue(const QString& text);
bool IsValidDateText(const QString& text);
bool AreValidDates(const QString& start, const QString& end);
// A number as the submission writes it: '.' before the decimals, no grouping, trailing zeros cut. Empty and unreadable texts stay.
QString NormaliseNumberText(const QString& text, NumberMode mode, const ClosingSettings& closing);
// A share typed in per cent ("100 %", "50,5") as the submission writes it ("100", "50.5"); empty stays empty, and a text that is no
// share from 0 to 100 gives none.
std::optional<QString> NormalisePercentText(const QString& text);
QString GetDocumentTitle(const QString& rubricHeading, const QString& noteHeading);
// The first row of the closing's balance sheet or income statement with the element name; null when there is none.
const StatementRow* FindStatementRow(const CBokfData& data, bool balanceSheet, const QString& elementName);
// The chosen audit firm's name when the auditor is a firm, else empty.
QString GetChosenAuditFirmName(const ClosingSettings& closing);
// "'Caption' i balansräkningen" for a statement row of the key, without its opening and closing endings; else empty.
QString DescribeStatementRow(const CBokfData& data, const QString& key);
// Yes: the two are equal as the program compares texts.
bool SameText(const QString& first, const QString& second);

#pragma once

// The server-template generator: from the digital K2 template "ardokk2digital.mal" and the open closing's statements, the source
// text of a server-side template class that builds the same report as a list of documents, with every heading, row text and column
// heading as a reference to a label, and the Swedish and English label lists that go with it. It returns texts and writes no file.

#include "report/annual/control/ReportTranslation.h"
#include "report/annual/model/RepVisitor.h"

#include <QHash>

class CBokfData;
class CRepTabell;
class CRepTabellRad;

// Swedish phrases, lower-cased, to English: "ardoctexts.mal", then "TranslateBrRr.mal", whose phrases win.
class CTemplatePhraseMap {
public:
    CTemplatePhraseMap() { Load(); }
    void Load();
    // Empty when there is none; a placeholder such as "#AKTÅRRR#" stays as it is.
    QString Translate(const QString& text) const;

private:
    PhraseMap phrases;
};

QString SanitizeLabelText(QString text);
QString CapitalizeWords(const QString& text);

// "string[] diarElementIds =" and "string[] resourceNames =" of the listing.
class CElementArray {
public:
    explicit CElementArray(QString header) : header(std::move(header)) {}
    void AddItem(QString text);
    QString Format() const;

private:
    QString items;
    QString header;
};

QString AppendQuotedItem(const QString& list, const QString& item);
QString AppendQuotedItemIf(const QString& list, const QString& item, bool quote);

class CVisitorServerTemplate : public CRepVisitorAllData {
public:
    explicit CVisitorServerTemplate(const CBokfData& data);
    ~CVisitorServerTemplate() override;

    void VisitRub(CReportRub& rubric) override;
    void VisitTable(CRepTabell& table) override;
    void VisitText(CRepText& text) override;

    QString GetDocumentsText();
    QString GetMethodsText() const { return methods; }
    QString GetListingText() const { return listing; }
    QString GetEnglishLabelList() const { return englishLabels; }
    QString GetSwedishLabelList() const { return swedishLabels; }

    // The labels.
    QString AddLabel(const QString& name, QString swedish, QString english);
    QString GetLabelReference(const QString& swedishText);
    static void ApplyCompanyPlaceholders(const QString& name, QString& swedish, QString& english);

    // The documents.
    bool OpenTemplateDocument(const QString& id, const QString& heading, int level);
    void CloseTemplateDocument();
    void CloseTemplateDocumentAlways();
    void SetDocumentOpen() { documentOpen = true; }
    void AddTablePart(const QString& methodName);
    void AppendToListing(const QString& text);

    // The table methods.
    static int ClassifyTable(const CRepTabell& table, bool tuple);
    void BeginTableMethod(const QString& name, int kind);
    void EndTableMethod(const QString& id, int kind);
    void AddTableItem(QString item, bool last);
    void AppendMethodLine(const QString& text);
    void WriteStatementTable(const QString& id);

private:
    void WriteRowItems(const CRepTabell& table, CElementArray& elements, CElementArray& resources);
    void WriteTupleItems(const CRepTabell& table, CElementArray& elements, CElementArray& resources);
    void WriteEquityItems(const CRepTabell& table, CElementArray& elements, CElementArray& resources);

    const CBokfData& data;
    QString parts;
    QString documents;
    QString methods;
    QString listing;
    QString englishLabels;
    QString swedishLabels;
    bool insideDocument = false;
    bool documentOpen = false;
    QString currentDocId;
    CTemplatePhraseMap phraseMap;
    QHash<QString, QString> swedishTexts;
    QHash<QString, QString> englishTexts;
};

void AppendLine(QString& target, const QString& text);
void AppendWithComma(QString& target, const QString& text);

// The process's level map and data-row flag, which carry over from run to run; tests reset them.
QString GetParentDocumentId(int level, const QString& id, const CBokfData& data);
QString GetStatementRowType(int nodeKind);
QString GetColumnContentType(const CRepTabell& table, int column);
QString GetRowCellElementList(const CRepTabellRad& row);
void ResetServerTemplateState();

QString GetServerTemplateFileHeader(const CBokfData& data);
QString GetServerTemplateMainEnd();
QString GetServerTemplateClassEnd();

// 3 the whole file, 1 the documents, 2 the methods, 4 the listing, -1 the English and -2 the Swedish labels.
QString GenerateServerTemplate(int selector, CBokfData& data);
QString GenerateServerTemplateList(int n, CBokfData& data);

#include "ServerTemplate.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Version.h"
#include "closing/store/BokfData.h"
#include "common/DigitalIds.h"
#include "common/TabTable.h"
#include "common/TemplateLine.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"

#include <QDate>

namespace {

constexpr QStringView labelPrefix = u"TemplateK2.";

// What carries over from one run to the next in the process.
struct ServerTemplateState {
    QHash<QString, QString> levels; // level as decimal text to document id
    bool dataRow = false;
};

ServerTemplateState& State()
{
    static ServerTemplateState state;
    return state;
}

QString ReplaceAll(QString text, QStringView from, QStringView to, Qt::CaseSensitivity sensitivity = Qt::CaseSensitive)
{
    return text.replace(from.toString(), to.toString(), sensitivity);
}

QString TrimBothEnds(const QString& text)
{
    return TrimWhiteSpace(text);
}

enum TableKind {
    Unhandled = 0,
    OneText = 1,
    TwoColumns = 2,
    ThreeColumns = 3,
    Tuple = 4,
    Statement = 5,
    Equity = 6,
    MultiYear = 7,
    TextAndInput = 8
};

struct KindLines {
    QStringView declaration; // empty: none
    QStringView returnLine;
};

KindLines LinesOf(int kind)
{
    switch (kind) {
    case OneText:
        return {u"List<NoteTableRowHelper> texts = new List<NoteTableRowHelper>",
                u"return AnnualReportTemplateManager.GetStandardTable1Column(\"%s\", texts, string.Empty);"};
    case TwoColumns:
        return {u"List<NoteTableRowHelper> texts = new List<NoteTableRowHelper>",
                u"return AnnualReportTemplateManager.GetStandardTable2Column(\"%s\", texts, string.Empty);"};
    case ThreeColumns:
        return {u"List<NoteTableRowHelper> texts = new List<NoteTableRowHelper>",
                u"return AnnualReportTemplateManager.GetStandardTable3Column(\"%s\", texts, string.Empty);"};
    case Tuple:
        return {u"List<TupleColumnHelper> columns = new List<TupleColumnHelper>",
                u"return AnnualReportTemplateManager.GetTupleTable(\"%s\", columns, string.Empty);"};
    case Statement:
        return {u"List<BSISRowHelper> rows = new List<BSISRowHelper>",
                u"return AnnualReportTemplateManager.GetBSISTable(\"%s\", rows, string.Empty);"};
    case Equity:
        return {u"List<ChangeEquityColumnHelper> columns = new List<ChangeEquityColumnHelper>",
                u"return AnnualReportTemplateManager.GetChangeEquityTable(\"%s\", columns, rows, string.Empty);"};
    case MultiYear:
        return {u"List<NoteTableRowHelper> texts = new List<NoteTableRowHelper>",
                u"return AnnualReportTemplateManager.GetMultiyearReviewTable(\"%s\", texts, string.Empty);"};
    case TextAndInput:
        return {u"List<NoteTableRowHelper> texts = new List<NoteTableRowHelper>",
                u"return AnnualReportTemplateManager.GetTextAndInputTextRightTable(\"%s\", texts, string.Empty);"};
    default: return {};
    }
}

bool IsKind(const CRepTabell& table, int column, CellKind kind)
{
    return table.GetColumnKind(column) == kind;
}

} // namespace

void ResetServerTemplateState()
{
    State() = {};
}

void CTemplatePhraseMap::Load()
{
    for (auto [key, english] : LoadTemplatePhrases().asKeyValueRange())
        phrases.insert(key, english);
}

QString CTemplatePhraseMap::Translate(const QString& text) const
{
    if (text.startsWith(u'#') && text.endsWith(u'#'))
        return text;
    QString key = ReplaceAll(text, u"\r\n", lineBreakMark).toLower();
    key = TrimBothEnds(key);
    if (QString found = phrases.value(key); !found.isEmpty())
        return found;
    key.remove(lineBreakMark.toString(), Qt::CaseInsensitive);
    return phrases.value(key);
}

QString SanitizeLabelText(QString text)
{
    for (const QStringView removed : {u"#", u":", u"'", u"-", u"(", u")", u"\u2019", u"\\r", u"\\n", u".", u",", u"/"})
        text.remove(removed.toString());
    for (const auto& [letter, plain] : {std::pair{u"å", u"a"}, {u"Å", u"A"}, {u"ä", u"a"}, {u"Ä", u"A"}, {u"ö", u"o"}, {u"Ö", u"O"}})
        text.replace(QStringView(letter).toString(), QStringView(plain).toString());
    text.replace(lineBreakMark.toString(), QStringLiteral(" "));
    for (const QStringView removed : {u"+", u"?", u"[", u"]", u"%"})
        text.remove(removed.toString());
    return text;
}

QString CapitalizeWords(const QString& text)
{
    QString result;
    for (qsizetype index = 0; index < text.size(); ++index)
        result += index == 0 || IsWhiteSpace(text[index - 1]) ? text[index].toUpper() : text[index];
    result.remove(u' ');
    return result;
}

void CElementArray::AddItem(QString text)
{
    text.remove(labelPrefix.toString());
    items = AppendQuotedItem(items, text);
}

QString CElementArray::Format() const
{
    return header + QStringLiteral("\r\n{\r\n") + items + QStringLiteral("\r\n};\r\n");
}

QString AppendQuotedItem(const QString& list, const QString& item)
{
    return AppendQuotedItemIf(list, item, true);
}

QString AppendQuotedItemIf(const QString& list, const QString& item, bool quote)
{
    const QString written = item.isEmpty() ? QStringLiteral("null") : quote ? u'"' + item + u'"' : item;
    return list.isEmpty() ? written : list + QStringLiteral(", ") + written;
}

void AppendLine(QString& target, const QString& text)
{
    if (target.isEmpty())
        target = text;
    else
        target += QStringLiteral("\r\n") + text;
}

void AppendWithComma(QString& target, const QString& text)
{
    if (target.isEmpty())
        target = text;
    else
        target += QStringLiteral(",\r\n") + text;
}

CVisitorServerTemplate::CVisitorServerTemplate(const CBokfData& data) : data(data)
{
    AddLabel(QStringLiteral("Diar_lbl_EmptyString"), {}, {});
    AddLabel(QStringLiteral("Diar_lbl_Year"), QStringLiteral("År"), QStringLiteral("Year"));
}

CVisitorServerTemplate::~CVisitorServerTemplate() = default;

void CVisitorServerTemplate::ApplyCompanyPlaceholders(const QString& name, QString& swedish, QString& english)
{
    const std::pair<QStringView, QStringView> placeholders[] = {{u"Diar_lbl_Foretagsnamn", u"#CompanyName#"},
                                                                {u"Diar_lbl_Orgnr", u"#CompanyRegistrationNumber#"},
                                                                {u"Diar_lbl_Rakenskapsar", u"#FinancialYear#"}};
    for (const auto& [labelName, placeholder] : placeholders)
        if (EqualsNoCase(name, labelName))
            swedish = english = placeholder.toString();
}

QString CVisitorServerTemplate::AddLabel(const QString& name, QString swedish, QString english)
{
    for (QString* text : {&swedish, &english}) {
        text->replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text->replace(QStringLiteral("  "), QStringLiteral(" "));
    }
    ApplyCompanyPlaceholders(name, swedish, english);
    if (const QString stored = swedishTexts.value(name); !stored.isEmpty()) {
        if (EqualsNoCase(stored, swedish))
            return name;
        return AddLabel(name + u'X', swedish, english);
    }
    swedishTexts.insert(name, swedish);
    englishTexts.insert(name, english);
    AppendLine(swedishLabels, name + u'\t' + swedish);
    AppendLine(englishLabels, name + u'\t' + english);
    return name;
}

QString CVisitorServerTemplate::GetLabelReference(const QString& swedishText)
{
    QString swedish = TrimBothEnds(swedishText);
    if (swedish.isEmpty())
        return labelPrefix.toString() + QStringLiteral("Diar_lbl_EmptyString");
    if (EqualsNoCase(swedish, u"#AKTÅRRR#"))
        swedish = QStringLiteral("#FinancialYearZeroPeriod#");
    if (EqualsNoCase(swedish, u"#FGÅRRR#"))
        swedish = QStringLiteral("#FinancialYearMinusOnePeriod#");
    QString english = phraseMap.Translate(swedish);
    english.replace(lineBreakMark.toString(), QStringLiteral(" "));
    english.remove(QStringLiteral("\\n"));
    // A label's name stands on one line: a line break of an untranslated text joins its words as a blank does.
    QString named = english.isEmpty() ? swedish : english;
    for (const QChar lineEnd : {u'\r', u'\n'})
        named.replace(lineEnd, u' ');
    const QString base = CapitalizeWords(SanitizeLabelText(named).toLower());
    return labelPrefix.toString() + AddLabel(QStringLiteral("Diar_lbl_") + base, swedish, english);
}

QString CVisitorServerTemplate::GetDocumentsText()
{
    CloseTemplateDocument();
    return documents;
}

void CVisitorServerTemplate::AppendToListing(const QString& text)
{
    listing += QStringLiteral("\r\n") + text + QStringLiteral("\r\n");
}

bool CVisitorServerTemplate::OpenTemplateDocument(const QString& id, const QString& heading, int level)
{
    if (id.isEmpty())
        return false;
    const ClosingSettings& closing = data.books.closing;
    const QString parent = GetParentDocumentId(level, id, data);
    AppendLine(documents, {});
    AppendLine(documents, QStringLiteral("template.Documents.Add(AnnualReportTemplateManager.CreateDocument("));
    AppendLine(documents, u'"' + id + QStringLiteral("\","));
    AppendLine(documents, EqualsNoCase(id, GetFrontPageDocId(closing)) ? QStringLiteral("AnnualReportDocumentType.CoverPage,")
                          : EqualsNoCase(id, GetAdoptionCertificateDocId(closing))
                              ? QStringLiteral("AnnualReportDocumentType.CertificateOfApproval,")
                              : QStringLiteral("AnnualReportDocumentType.Undefined,"));
    AppendLine(documents, ::Format(u"%s, ", GetLabelReference(heading)));
    AppendLine(documents, parent.isEmpty() ? QStringLiteral("string.Empty,") : u'"' + parent + QStringLiteral("\","));
    AppendLine(documents, QStringLiteral("new AnnualReportDocumentPart[]"));
    AppendLine(documents, QStringLiteral("{"));
    return true;
}

void CVisitorServerTemplate::CloseTemplateDocument()
{
    if (!documentOpen)
        return;
    CloseTemplateDocumentAlways();
    documentOpen = false;
}

void CVisitorServerTemplate::CloseTemplateDocumentAlways()
{
    AppendLine(documents, parts);
    parts.clear();
    AppendLine(documents, QStringLiteral("}));"));
}

QString GetParentDocumentId(int level, const QString& id, const CBokfData& data)
{
    QHash<QString, QString>& levels = State().levels;
    levels.insert(QString::number(level), id);
    const ClosingSettings& closing = data.books.closing;
    if (EqualsNoCase(id, GetAdoptionCertificateDocId(closing)))
        return GetFrontPageDocId(closing);
    return levels.value(QString::number(level - 1));
}

void CVisitorServerTemplate::AddTablePart(const QString& methodName)
{
    AppendWithComma(parts, ::Format(u"this.%s()", methodName));
}

void CVisitorServerTemplate::VisitRub(CReportRub& rubric)
{
    const QString id = rubric.docId;
    if (IsSpecialDocId(id) || EqualsNoCase(id, u"S0040"))
        return;
    AppendToListing(rubric.name);
    CloseTemplateDocument();
    QString heading = rubric.heading.swedish;
    if (heading.isEmpty() && !EqualsNoCase(id, u"ForandringEgetKapitalAbstract"))
        heading = rubric.GetTitle(CReportRub::Title::Plain);
    if (OpenTemplateDocument(id, heading, rubric.level)) {
        insideDocument = true;
        currentDocId = id;
        documentOpen = true;
    }
    if (IsStatementDocId(id))
        WriteStatementTable(id);
    CRepVisitorAllData::VisitRub(rubric);
    insideDocument = false;
    currentDocId.clear();
}

void CVisitorServerTemplate::VisitText(CRepText& text)
{
    if (!insideDocument)
        return;
    QString element = text.elementName;
    if (element == u"_RapportOmArsredovisningenMedAnalys_INTERNAL")
        element = QStringLiteral("_RapportOmArsredovisningenMedAnalys");
    else if (element == u"_RapportFranAuktoriseradFARkonsult_INTERNAL")
        element = QStringLiteral("_RapportFranAuktoriseradFARkonsult");
    if (!element.isEmpty())
        AppendWithComma(parts, ::Format(u"AnnualReportTemplateManager.GetTextBlockPart(\"%s\", string.Empty, string.Empty)", element));
}

int CVisitorServerTemplate::ClassifyTable(const CRepTabell& table, bool tuple)
{
    if (tuple)
        return Tuple;
    const int columns = table.GetColumnCount();
    const bool firstText = columns > 0 && IsKind(table, 0, CellKind::Text);
    if (columns == 1 && firstText)
        return OneText;
    if (columns == 2 && firstText)
        return IsKind(table, 1, CellKind::NumberText) ? TextAndInput : IsKind(table, 1, CellKind::Text) ? Unhandled : TwoColumns;
    if (columns == 3 && firstText && !IsKind(table, 1, CellKind::Text) && !IsKind(table, 2, CellKind::Text))
        return ThreeColumns;
    return Unhandled;
}

void CVisitorServerTemplate::VisitTable(CRepTabell& table)
{
    if (!insideDocument)
        return;
    CElementArray elements(QStringLiteral("string[] diarElementIds ="));
    CElementArray resources(QStringLiteral("string[] resourceNames ="));
    const QString methodName = ::Format(u"GetTable%s", currentDocId);
    AddTablePart(methodName);
    int kind = ClassifyTable(table, IsTupleElementName(currentDocId, data.books.closing));
    if (kind == Unhandled && table.GetColumnCount() == 5 && EqualsNoCase(currentDocId, u"Flerarsoversikt"))
        kind = MultiYear;
    if (kind == Unhandled && table.GetColumnCount() == 8 && EqualsNoCase(currentDocId, u"ForandringEgetKapitalAbstract"))
        kind = Equity;
    BeginTableMethod(methodName, kind);
    if (kind == Tuple)
        WriteTupleItems(table, elements, resources);
    else if (kind == Equity)
        WriteEquityItems(table, elements, resources);
    else if (kind != Unhandled)
        WriteRowItems(table, elements, resources);
    AppendToListing(resources.Format());
    AppendToListing(elements.Format());
    EndTableMethod(currentDocId, kind);
}

void CVisitorServerTemplate::WriteRowItems(const CRepTabell& table, CElementArray& elements, CElementArray& resources)
{
    const bool depreciation =
        IsOneOfNoCase(currentDocId, {u"AvskrivningarImmateriellaAnlaggningstillgangar", u"AvskrivningarMateriellaAnlaggningstillgangar"});
    for (int index = 0; index < table.GetRowCount(); ++index) {
        const CRepTabellRad& row = *table.GetRow(index);
        const bool last = index == table.GetRowCount() - 1;
        const QString text = row.GetCellText(0);
        const QString label = GetLabelReference(text);
        const QString element = depreciation ? (row.GetCell(1) ? row.GetCell(1)->elementName : QString()) : row.elementName;
        resources.AddItem(label);
        elements.AddItem(element);
        const QString prefix = row.subheading                   ? QStringLiteral("ContentType.Text, ")
                               : row.HasCellText(partSumMarker) ? QStringLiteral("ContentType.Sum, ")
                               : row.HasCellText(sumMarker)     ? QStringLiteral("ContentType.GrandSum, ")
                                                                : QString();
        const QString flag = IsOpeningBalanceText(text) ? QStringLiteral(", true") : QString();
        if (EqualsNoCase(element, u"_ForslagDispositionAktieutdelning"))
            AddTableItem(::Format(u"new NoteTableRowHelper(%s%s, \"%s\", false, true)", prefix, label, u"ForslagDispositionUtdelning"),
                         last);
        AddTableItem(::Format(u"new NoteTableRowHelper(%s%s, \"%s\"%s)", prefix, label, element, flag), last);
    }
}

void CVisitorServerTemplate::WriteTupleItems(const CRepTabell& table, CElementArray& elements, CElementArray& resources)
{
    if (table.GetRowCount() == 0)
        return;
    for (int column = 0; column < table.GetColumnCount(); ++column) {
        const CRepTabellKol& definition = *table.GetColumn(column);
        const QString label = GetLabelReference(definition.heading.swedish);
        const QString element = definition.tupleElementName;
        resources.AddItem(label);
        elements.AddItem(element);
        AddTableItem(::Format(u"new TupleColumnHelper(%s, %s, \"%s\")", GetColumnContentType(table, column), label, element),
                     column == table.GetColumnCount() - 1);
    }
}

void CVisitorServerTemplate::WriteEquityItems(const CRepTabell& table, CElementArray& elements, CElementArray& resources)
{
    for (int column = 0; column < table.GetColumnCount(); ++column)
        AddTableItem(::Format(u"new ChangeEquityColumnHelper(%s, %s)", GetColumnContentType(table, column),
                              GetLabelReference(table.GetColumn(column)->heading.swedish)),
                     column == table.GetColumnCount() - 1);
    AppendLine(methods, QStringLiteral("};"));
    AppendLine(methods, {});
    AppendLine(methods, QStringLiteral("List<ChangeEquityRowHelper> rows = new List<ChangeEquityRowHelper>"));
    AppendLine(methods, QStringLiteral("{"));
    for (int index = 0; index < table.GetRowCount(); ++index) {
        const CRepTabellRad& row = *table.GetRow(index);
        const QString text = row.GetCellText(0);
        const QString label = GetLabelReference(text);
        const QString cells = GetRowCellElementList(row);
        elements.AddItem(cells);
        resources.AddItem(label);
        const QString flag = IsOpeningBalanceText(text) ? QStringLiteral(", true") : QString();
        const QString prefix = row.HasCellText(sumMarker) ? QStringLiteral("ContentType.GrandSum, ") : QString();
        AddTableItem(::Format(u"new ChangeEquityRowHelper(%s%s, %s%s)", prefix, label, cells, flag), index == table.GetRowCount() - 1);
    }
}

void CVisitorServerTemplate::BeginTableMethod(const QString& name, int kind)
{
    AppendLine(methods, {});
    AppendLine(methods, ::Format(u"private AnnualReportDocumentPart %s()", name));
    AppendLine(methods, QStringLiteral("{"));
    if (const KindLines lines = LinesOf(kind); !lines.declaration.isEmpty()) {
        AppendLine(methods, lines.declaration.toString());
        AppendLine(methods, QStringLiteral("{"));
    }
}

void CVisitorServerTemplate::EndTableMethod(const QString& id, int kind)
{
    if (kind == Unhandled) {
        AppendLine(methods, QStringLiteral("return null;"));
        AppendLine(methods, QStringLiteral("}"));
        return;
    }
    if (kind < OneText || kind > TextAndInput)
        return;
    AppendLine(methods, QStringLiteral("};"));
    AppendLine(methods, ::Format(LinesOf(kind).returnLine, id));
    AppendLine(methods, QStringLiteral("}"));
}

void CVisitorServerTemplate::AddTableItem(QString item, bool last)
{
    if (!last)
        item += u',';
    AppendLine(methods, item);
}

void CVisitorServerTemplate::AppendMethodLine(const QString& text)
{
    AppendLine(methods, text);
}

void CVisitorServerTemplate::WriteStatementTable(const QString& id)
{
    const QString methodName = ::Format(u"GetTable%s", id);
    AddTablePart(methodName);
    BeginTableMethod(methodName, Statement);
    const StatementTree& tree =
        data.statements.GetTree(EqualsNoCase(id, u"BalansrakningAbstract") ? StatementKind::BalanceSheet : StatementKind::IncomeStatement);
    for (const StatementRow& node : tree.Nodes()) {
        if (node.kind != NodeKind::Root && node.kind != NodeKind::Folder && node.kind != NodeKind::Sum)
            continue;
        const QString& element = node.elementName;
        const bool last = IsOneOfNoCase(element, {u"AretsResultat", u"EgetKapitalSkulder"});
        const QString label = GetLabelReference(node.text);
        if (EqualsNoCase(element, u"RorelseresultatAbstract"))
            continue;
        const QString type = GetStatementRowType(int(node.kind));
        AddTableItem(::Format(EqualsNoCase(element, u"AretsResultat")
                                  ? u"new BSISRowHelper(%s, %s, \"%s\", OverridePrintProperty.BoldWithSumLine)"
                                  : u"new BSISRowHelper(%s, %s, \"%s\")",
                              type, label, element),
                     last);
    }
    EndTableMethod(currentDocId, Statement);
}

QString GetStatementRowType(int nodeKind)
{
    bool& dataRow = State().dataRow;
    if (nodeKind == int(NodeKind::Root) || nodeKind == int(NodeKind::Folder)) {
        dataRow = true;
        return QStringLiteral("TableRowType.Data");
    }
    if (nodeKind == int(NodeKind::Sum) && dataRow) {
        dataRow = false;
        return QStringLiteral("TableRowType.Sum");
    }
    return QStringLiteral("TableRowType.SumOfSums");
}

QString GetColumnContentType(const CRepTabell& table, int column)
{
    if (!table.IsValidColumnIndex(column))
        return {};
    switch (*table.GetColumnKind(column)) {
    case CellKind::Text: return QStringLiteral("ContentType.Text");
    case CellKind::Amount: return QStringLiteral("ContentType.Amount");
    case CellKind::Number: return QStringLiteral("ContentType.IntegerValue");
    default: return {};
    }
}

QString GetRowCellElementList(const CRepTabellRad& row)
{
    QString list;
    for (int cell = 1; cell < row.GetCellCount(); ++cell)
        list = AppendQuotedItem(list, row.GetCell(cell)->elementName);
    return list;
}

QString GetServerTemplateFileHeader(const CBokfData& data)
{
    const QStringList lines = {u"//------------------------------------------------------------------------------"_qs,
                               u"// <auto-generated>"_qs,
                               u"//     This code was generated by a tool."_qs,
                               u"//     Runtime Version: n/a"_qs,
                               u"//"_qs,
                               u"//     Changes to this file may cause incorrect behavior and will be lost if"_qs,
                               u"//     the code is regenerated."_qs,
                               u"// </auto-generated>"_qs,
                               u"//------------------------------------------------------------------------------"_qs,
                               {},
                               u"namespace Taxation.Diar.LocalFileGenerator.Logic.Generators"_qs,
                               u"{"_qs,
                               u"using System.Collections.Generic;"_qs,
                               u"using Taxation.Diar.LocalFileGenerator.Logic.Managers;"_qs,
                               u"using Taxation.Diar.LocalFileGenerator.Logic.Model;"_qs,
                               u"using Taxation.Diar.Logic.Enums;"_qs,
                               u"using Taxation.Diar.Logic.Model;"_qs,
                               u"using Taxation.Diar.Resources;"_qs,
                               {},
                               ::Format(u"[global::System.CodeDom.Compiler.GeneratedCodeAttribute(\"Kelvo Vallkor %s\", \"%s %s\")]",
                                        GetProgramVersionString(u"FileVersion"), Clock::Today().toString(u"yyyy-MM-dd"),
                                        GetDigitalTaxonomyVersion(data.books.closing)),
                               u"public class TemplateGenerator2018K2"_qs,
                               u"{"_qs,
                               u"public DiarModel GetTemplate()"_qs,
                               u"{"_qs,
                               u"DiarModel template = new DiarModel();"_qs,
                               {}};
    return lines.join(QStringLiteral("\r\n"));
}

QString GetServerTemplateMainEnd()
{
    return QStringLiteral("\r\n\r\nreturn template;\r\n}\r\n");
}

QString GetServerTemplateClassEnd()
{
    return QStringLiteral("}\r\n}");
}

QString GenerateServerTemplate(int selector, CBokfData& data)
{
    if (!data.books.closing.digitalSubmission) {
        InfoBox(u"Måste vara ett digitalt valklor. Annars får man fel BrRr fil.");
        return {};
    }
    CVisitorServerTemplate generator(data);
    Books& books = data.books;
    CReportCtrl report(books);
    if (!report.LoadTemplate(GetDigitalTemplatePath(u"ardokk2digital.mal")) || !report.GetTemplateDoc())
        return {};
    generator.VisitDoc(*report.GetTemplateDoc());
    switch (selector) {
    case 3: {
        QString file;
        AppendLine(file, GetServerTemplateFileHeader(data));
        AppendLine(file, generator.GetDocumentsText());
        AppendLine(file, GetServerTemplateMainEnd());
        AppendLine(file, generator.GetMethodsText());
        AppendLine(file, GetServerTemplateClassEnd());
        return file;
    }
    case 1: return generator.GetDocumentsText();
    case 2: return generator.GetMethodsText();
    case 4: return generator.GetListingText();
    case -1: return generator.GetEnglishLabelList();
    case -2: return generator.GetSwedishLabelList();
    default: return QStringLiteral("Felvärde på inparam");
    }
}

QString GenerateServerTemplateList(int n, CBokfData& data)
{
    return GenerateServerTemplate(-n, data);
}

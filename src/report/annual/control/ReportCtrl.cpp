/*
 * Keeps a template and a report side by side and carries the report between its file and memory.
 * Text is read, parsed through a builder and taken out as a document; a template comes in through
 * LoadTemplate, a report through UseDataDocument. Open runs the whole course: template, report,
 * comparison, synchronisation. The comparison is given plain pointers to both documents, so
 * Compare has to run again after either is replaced and before SyncWithTemplate. Notes are
 * renumbered when the report is replaced or synchronised, fields when RefreshFields is called.
 */
#include "report/annual/control/ReportCtrl.h"

#include "Util/PUtil/files/StoredText.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "report/annual/control/ReportFile.h"
#include "report/annual/control/ReportTranslation.h"
#include "report/annual/language/RepParser.h"
#include "report/annual/language/RepVisitorData.h"
#include "report/annual/language/ReportBuilder.h"
#include "report/annual/language/ReportSaver.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"

#include <span>

namespace {

// The templates speak of an aktiebolag. An economic association's report, a non-profit association's and a foundation's take the same
// documents in their own words, without those that only an aktiebolag has: its own shares and the board's statement on a dividend
// under the companies act, on paper and in the digital report, whose chapters no other form's law shares. A non-profit association and
// a foundation have no share capital either, so their changes in equity have no column for it.
constexpr QStringView limitedCompanyOnlyDocIds[] = {u"S0075", u"S0270", u"StyrelsensYttrandeVinstutdelning"};
// No meeting adopts a foundation's report: its board signs it, so there is nothing to certify.
constexpr QStringView adoptionCertificateDocIds[] = {u"S1890", u"Faststallelseintyg"};
// Compared whole with the Swedish heading, hyphen and line break included: a template that breaks
// the word differently keeps its column.
constexpr QStringView shareCapitalHeading = u"Aktie-\r\nkapital";
// The significant events of the year may tell that the board drew up a control balance sheet: only a company whose law asks for one
// has the words to choose.
constexpr QStringView significantEventsDocId = u"S0070";
// The name of an alternative, not a text shown in it, so SpeakAsOwnForm leaves it as it is and it
// can still be found afterwards.
constexpr QStringView controlBalanceAltName = u"Kontrollbalansräkning";

using FormWords = QString (*)(QString);
enum class ShareCapital { Kept, None };

// One function serves both languages, so it has to cope with Swedish and English text alike.
void InFormWords(Bilingual& text, FormWords words)
{
    text.swedish = words(text.swedish);
    text.english = words(text.english);
}

// The column's width goes to the text column, so that the table keeps its width.
void DeleteShareCapitalColumns(CRepTabell& table)
{
    // Runs backwards because a deletion moves the later columns one step left. Column 0 is never
    // tested, as it receives the width: with widths 40, 10 and 10, deleting column 1 gives 50 and
    // 10, still 60 in all.
    for (int column = table.GetColumnCount() - 1; column > 0; --column)
        if (table.GetColumnHeading(column, Language::Swedish) == shareCapitalHeading) {
            // Read before the deletion, after which the same index means the next column or none.
            const int width = table.GetColumnWidth(column);
            table.DeleteColumn(column);
            table.SetColumnWidth(0, table.GetColumnWidth(0) + width);
        }
}

void DeleteDocuments(CReportDoc& doc, std::span<const QStringView> docIds)
{
    // Searches again after each deletion, so several rubrics with the same id all go. The break is
    // what ends the loop when a rubric cannot be removed, since the search would find it again for
    // ever.
    for (const QStringView docId : docIds)
        while (CReportRub* own = doc.FindRubricByDocId(docId)) {
            RubricParent* parent = doc.FindParentOf(*own);
            if (!parent || !parent->DeleteRubric(*own))
                break;
        }
}

void SpeakAsOwnForm(CReportDoc& doc, FormWords words, ShareCapital shareCapital)
{
    // Done before the rubrics are gathered, so that the list walked below holds none that has been
    // deleted.
    DeleteDocuments(doc, limitedCompanyOnlyDocIds);
    for (CReportRub* rubric : doc.GetAllRubrics()) {
        InFormWords(rubric->heading, words);
        for (CReportAlt& alt : rubric->Alternatives())
            for (CRepAltItem& item : alt.Items()) {
                if (CRepText* text = item.AsText()) {
                    InFormWords(text->text, words);
                } else if (CRepTabell* table = item.AsTable()) {
                    // Must come before the headings are reworded: the column is known by the
                    // template's own heading, which the form's words may change.
                    if (shareCapital == ShareCapital::None)
                        DeleteShareCapitalColumns(*table);
                    for (CRepTabellKol& column : table->Columns())
                        InFormWords(column.heading, words);
                    for (CRepTabellRad& row : table->Rows())
                        for (int index = 0; index < row.GetCellCount(); ++index)
                            InFormWords(row.GetCell(index)->text, words);
                }
            }
    }
}

const QString dataDocumentName = QStringLiteral("DataOut");

bool UserAgrees(QStringView question)
{
    constexpr int yes = 1, no = 2;
    return PMessageBoxQuestion(question, u"&Ja;&Nej", yes, no) == yes;
}

// Null when the text does not parse.
std::unique_ptr<CReportDoc> ParseText(const QString& text, const QString& path, const Books& books, CReportBuilder& builder,
                                      ParseFaults faults = ParseFaults::Shown)
{
    const WaitCursor wait;
    // The document leaves the builder, but the builder keeps what it learned on the way. Callers
    // ask it afterwards for the rule set marks and the form of the income statement, the marks
    // even when null is returned.
    return CRepParser(text, books, builder).Parse(GetFileNameOfPath(path), faults) ? builder.TakeDocument() : nullptr;
}

// Null has two causes: the file could not be read, which ReadReportFile has then told the user, or
// its text did not parse.
std::unique_ptr<CReportDoc> ParseFile(const QString& path, ReportFileUse use, const Books& books, CReportBuilder& builder,
                                      ParseFaults faults = ParseFaults::Shown)
{
    const std::optional<QString> text = ReadReportFile(path, use);
    return text ? ParseText(*text, path, books, builder, faults) : nullptr;
}

// Empty when the file may be imported.
QStringView FindImportRefusal(RuleSet rules, const CReportBuilder& builder, const CReportDoc* doc)
{
    // The marks are tested before the document, so a file for the wrong rule set gets that reason
    // even when it did not parse as well. A file marked for both K2 and K3 is refused under every
    // rule set.
    if (rules == RuleSet::K2 && !builder.IsK2())
        return u"Mallen du försöker importera är inte anpassad för K2-vallkor och kan inte importeras i detta vallkor.";
    if (rules == RuleSet::K3 && !builder.IsK3())
        return u"Mallen du försöker importera är inte anpassad för K3-vallkor och kan inte importeras i detta vallkor.";
    if (rules != RuleSet::K2 && builder.IsK2())
        return u"Mallen du försöker importera är anpassad för K2-vallkor och kan inte importeras i detta vallkor.";
    if (rules != RuleSet::K3 && builder.IsK3())
        return u"Mallen du försöker importera är anpassad för K3-vallkor och kan inte importeras i detta vallkor.";
    if (!doc)
        return u"Fel i mallfilen. Importen avbryts.";
    // A template may parse without fault and still be refused here; LoadTemplate makes the
    // opposite demand.
    if (!doc->IsDataElement())
        return u"Filen som lästes var av fel typ. Importen avbryts.";
    return {};
}

} // namespace

QString GetTemplateFileName(const ClosingSettings& closing, RuleSet rules)
{
    constexpr int firstYearOfRevisedK2 = 2016;
    const CPDate& start = closing.ThisYear().start;
    switch (rules) {
    case RuleSet::K2:
        // Tested before the start date: a digital K2 closing that starts in 2015 gets the digital
        // template, not ardokk2.mal.
        if (closing.digitalClosing)
            return QStringLiteral("ardokk2digital.mal");
        // A year that starts on 1 July 2015 gets ardokk2.mal, one that starts on 1 January 2016
        // falls through to the later template. So does a closing without a start date.
        if (start.HasDate() && start.GetYear() < firstYearOfRevisedK2)
            return QStringLiteral("ardokk2.mal");
        [[fallthrough]];
    case RuleSet::K2AnnualAccounts: return QStringLiteral("ardokk2from2016.mal");
    case RuleSet::K3: return closing.digitalClosing ? QStringLiteral("ardokk3digital.mal") : QStringLiteral("ardokk3.mal");
    }
    return QStringLiteral("ardokk.mal");
}

QString MakeBackupFileName(const QString& folder)
{
    // Takes the first gap: with ArDok1.bi_ and ArDok3.bi_ in the folder the answer is ArDok2.bi_,
    // so the highest number need not be the newest backup.
    for (int number = 1;; ++number)
        if (const QString path = AppendPath(folder, Format(u"ArDok%d.bi_", number)); !FileExists(path))
            return path;
}

bool CReportCtrl::Open(IncomeStatementForm form)
{
    LoadClosingTemplate();

    const QString path = context.books.closing.MakeBinFolderPath(reportDataFileName.toString());
    // A closing without a report file is no failure. No report is created here; that is left to
    // CreateDataFromTemplate or SyncWithTemplate.
    if (!FileExists(path))
        return true;
    if (!ConfirmLosingData())
        return false;
    // Dropped before the reading, so that ReadData, which puts the same question, finds no report
    // and does not ask twice.
    DeleteData();
    // The question that follows tells the user of the damage; where the reading stopped is for the log.
    if (!ReadData(path, form, ParseFaults::Logged))
        return SetDamagedFileAside(path);

    Compare();
    SyncWithTemplate();
    // SyncWithTemplate marks the report as modified even when it adds nothing. Without this,
    // merely opening a closing would make SaveIfModified write the file.
    dataDoc->ClearFileModified();
    return true;
}

bool CReportCtrl::ConfirmLosingData() const
{
    // Asks whenever a report is held, edited or not.
    return !dataDoc || UserAgrees(u"Det finns ett editerat dokument. Vill du fortsätta och förlora ändringar?");
}

bool CReportCtrl::SetDamagedFileAside(const QString& path)
{
    // True lets the opening go on without a report. A no, or a backup that fails, makes Open fail,
    // so that the work does not continue over the damaged file.
    if (!UserAgrees(u"Filen för årsredovisningen innehåller fel och kan inte läsas in.\r\n"
                    u"Om du öppnar vallkoret kommer filen att tömmas och allt innehåll i årsredovisningen kommer att försvinna. "
                    u"En backup av den felaktiga filen kommer att skapas.\r\nVill du ändå öppna vallkoret?"))
        return false;
    const int error = RenameOver(path, MakeBackupFileName(GetFolderOfPath(path)));
    if (error != 0)
        PMessageBoxWarning(Format(u"En backup av den felaktiga filen kunde inte skapas.\n%s", SystemErrorText(error)));
    damagedFileSetAside = error == 0;
    return error == 0;
}

bool CReportCtrl::SaveIfModified()
{
    // No report, or an unchanged one, counts as success; false means that a write was tried and
    // failed.
    return !IsDataModified() || WriteData(context.books.closing.MakeBinFolderPath(reportDataFileName.toString()));
}

void CReportCtrl::DeleteData()
{
    dataDoc.reset();
    // This mark lives in the context, outside the document, so it does not disappear with the
    // report.
    context.dataFileModified = false;
    RefreshNotes();
}

bool CReportCtrl::LoadClosingTemplate()
{
    const ClosingSettings& closing = context.books.closing;
    if (!LoadTemplate(FindTemplateFile(GetTemplateFileName(closing, closing.framework))))
        return false;
    // Translates the template while it still has its own wording; the form's words are put into
    // both languages after that.
    TranslateAnnualReport(*this, true);
    if (IsEconomicAssociation(context.books.company)) {
        SpeakAsOwnForm(*templateDoc, InAssociationWords, ShareCapital::Kept);
    } else if (IsFoundation(context.books.company)) {
        SpeakAsOwnForm(*templateDoc, InFoundationWords, ShareCapital::None);
        DeleteDocuments(*templateDoc, adoptionCertificateDocIds);
    } else if (context.books.company.KundTyp == CompanyType::NonProfit) {
        SpeakAsOwnForm(*templateDoc, InNonProfitWords, ShareCapital::None);
    } else if (IsTaxedThroughOwners(context.books.company)) {
        // A partnership and a sole trader have no shares, and no board that states its view of a dividend under the companies act.
        SpeakAsOwnForm(*templateDoc, InOwnersWords, ShareCapital::Kept);
    }
    // Applies to every form, whichever branch was taken above. The rubric may be absent from the
    // template, and then there is nothing to delete.
    if (!HasControlBalanceSheet(context.books.company))
        if (CReportRub* events = templateDoc->FindRubricByDocId(significantEventsDocId))
            events->DeleteAlternativeByName(controlBalanceAltName);
    return true;
}

bool CReportCtrl::LoadTemplate(const QString& path)
{
    CReportBuilder builder(context);
    // Parsed into a local document first, so that a failure leaves the present template and its
    // comparison untouched.
    std::unique_ptr<CReportDoc> doc = ParseFile(path, ReportFileUse::Template, context.books, builder);
    if (!doc || doc->IsDataElement())
        return false;
    comparison.Compare(nullptr, nullptr); // its rows point into the old template
    templateDoc = std::move(doc);
    return true;
}

bool CReportCtrl::LoadTemplateWithNewData()
{
    if (!LoadClosingTemplate())
        return false;
    CreateDataFromTemplate();
    // Tells whether a report is held, which is also true when the user chose to keep an earlier
    // one.
    return dataDoc != nullptr;
}

bool CReportCtrl::ReadData(const QString& path, IncomeStatementForm form)
{
    return ReadData(path, form, ParseFaults::Shown);
}

bool CReportCtrl::ReadData(const QString& path, IncomeStatementForm form, ParseFaults faults)
{
    if (!ConfirmLosingData())
        return false;
    // The reading for old closings goes with a pending form; the builder can then say which form
    // it found.
    CReportBuilder builder(context, form == IncomeStatementForm::Pending ? ReportReading::OldClosing : ReportReading::Normal);
    std::unique_ptr<CReportDoc> doc = ParseFile(path, ReportFileUse::Data, context.books, builder, faults);
    if (!doc || !doc->IsDataElement())
        return false;
    // Changes the closing itself, and only after the file has been accepted. When the builder
    // found no form, the closing keeps the one it has.
    if (const std::optional<IncomeStatementType> found = builder.GetIncomeStatementForm())
        context.books.closing.incomeStatementType = *found;
    UseDataDocument(std::move(doc));
    return true;
}

bool CReportCtrl::WriteData(const QString& path)
{
    if (!dataDoc)
        return false;
    const WaitCursor wait;
    CReportSaver saver;
    CRepVisitorData(saver).VisitDoc(*dataDoc);
    if (!WriteReportFile(path, saver.GetText(), ReportFileUse::Data))
        return false;
    // Cleared only after a successful write, so that a failed one is tried again by the next
    // SaveIfModified.
    dataDoc->ClearFileModified();
    return true;
}

CReportCtrl::ExportResult CReportCtrl::ExportData(const QString& path)
{
    if (!dataDoc)
        return {};
    const WaitCursor wait;
    CReportSaver saver;
    CRepVisitorExportDataDoc visitor(saver);
    visitor.VisitDoc(*dataDoc);
    // The modified mark is left as it is: an export does not count as saving the report.
    if (!WriteReportFile(path, saver.GetText(), ReportFileUse::Export))
        return {};
    return {.written = true, .picturesLeftOut = visitor.HasFoundPictures()};
}

CReportCtrl::ImportResult CReportCtrl::ImportData(const QString& path, Refusals refusals)
{
    // Refusals::Silent quiets only the refusal further down. A file that cannot be read is still
    // reported by ReadReportFile.
    const std::optional<QString> text = ReadReportFile(path, ReportFileUse::Import);
    if (!text)
        return {};
    CReportBuilder builder(context, ReportReading::Import);
    std::unique_ptr<CReportDoc> doc = ParseText(*text, path, context.books, builder);

    // A missing document is itself a refusal, so an empty answer also guarantees that there is a
    // document to use below.
    const QStringView refusal = FindImportRefusal(context.books.closing.framework, builder, doc.get());
    if (refusal.isEmpty()) {
        // The file's address and number of employees are another company's.
        doc->fieldTable.RefreshValues(context.books.closing, CompanySource::Closing);
        UseDataDocument(std::move(doc));
    } else if (refusals == Refusals::Shown) {
        PMessageBoxWarning(refusal);
    }
    return {.imported = refusal.isEmpty(), .readable = doc != nullptr, .markedK2 = builder.IsK2(), .markedK3 = builder.IsK3()};
}

// The one way in for a report, whether read, imported or copied from the template; it takes
// ownership. The old report goes first, and tracking starts last, when the name, the data mark and
// the note numbers are in place.
void CReportCtrl::UseDataDocument(std::unique_ptr<CReportDoc> doc)
{
    DeleteData();
    dataDoc = std::move(doc);
    dataDoc->name = dataDocumentName;
    dataDoc->MarkAsData();
    RefreshNotes();
    dataDoc->EnableTracking();
}

void CReportCtrl::CreateDataFromTemplate()
{
    // Without a template nothing happens and nothing is asked. With one, the report gets a copy of
    // its own, and the template stays as it was.
    if (templateDoc && (!dataDoc || UserAgrees(u"Filen är ej sparad. Vill du förlora editerade data?")))
        UseDataDocument(std::make_unique<CReportDoc>(*templateDoc));
}

CRepDiffDoc& CReportCtrl::Compare()
{
    comparison.Compare(templateDoc.get(), dataDoc.get());
    return comparison;
}

CReportRub* CReportCtrl::SyncWithTemplate(AddScope scope)
{
    if (!templateDoc)
        return nullptr;
    // Cannot fail or ask here: the template exists and there is no report to lose, so the report
    // is there when it is dereferenced below.
    if (!dataDoc)
        CreateDataFromTemplate();
    CReportRub* const lastAdded = comparison.ApplyToData(*dataDoc, scope);
    dataDoc->SetModified();
    RefreshNotes();
    return lastAdded;
}

const CRepNotMan& CReportCtrl::RefreshNotes()
{
    noteManager.Renumber(dataDoc.get());
    return noteManager;
}

CArFieldMan& CReportCtrl::RefreshFields()
{
    fieldManager.Refresh(dataDoc.get());
    return fieldManager;
}

int CReportCtrl::StoreFields()
{
    if (!dataDoc)
        return 0;
    // Emptied first, so that a field the manager no longer lists does not linger in the report.
    dataDoc->fieldTable.Clear();
    // The report's fields, which an imported report brings, become the closing's, which its data file holds.
    StoredTextCuts cuts;
    for (const CompanyField& field : fieldManager.GetDocumentFields()) {
        // The fitted value goes to both the report and the closing, so the two hold the same text
        // even when it had to be cut.
        const QString value = cuts.Fit(field.value, field.label);
        dataDoc->fieldTable.SetValue(field.label, value);
        context.books.closing.SetCompanyFieldByName(field.label, value);
    }
    cuts.Tell();
    return int(fieldManager.GetDocumentFields().size());
}

/*
 * Carries one report document to another closing through a .usd file. Export copies the selection
 * into a temporary report on the same books and lets that report write the file; import reads the
 * file into such a temporary report and copies its first rubric into the open tree. Import changes
 * that tree only after the file has been accepted and a clash of titles has been answered. Giving
 * free ids and merging the template's wordings come after the insertion, because the search for
 * duplicate ids counts the placed rubric itself. Neither direction saves the open report, and
 * import leaves it to the caller to refresh the editor's tree.
 */
#include "report/editor/DocumentFiles.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ArRubMan.h"
#include "report/annual/control/RepDiffDoc.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"

namespace {

// Label and pattern alternate between the bars. The second pair lets the user pick a file of
// another type, so import tests the extension again.
constexpr QStringView documentFilter = u"Eget årsredovisningsdokument (*.USD)|*.USD|Alla filer (*.*)|*.*||";

bool IsNotesContainer(const CReportRub& rubric)
{
    // Such a container never travels as a whole: export refuses it as a selection, and import
    // unpacks it to reach the note inside.
    return IsOneOfIds(rubric.docId, {u"S1000", u"S2010"});
}

bool IsStatementTitle(const QString& title)
{
    // Whole titles are compared without regard to case: "BALANSRÄKNING" matches, "Balansräkning i
    // sammandrag" does not.
    return std::ranges::any_of(
        std::initializer_list<QStringView>{u"Resultaträkning", u"Balansräkning", u"Resultaträkning, funktionsindelad"},
        [&](QStringView statement) { return CompareTextNoCase(title, statement) == 0; });
}

bool IsNumberedNote(const CReportRub& rubric)
{
    // A note with number 0 does not count, which leads MayExport to ask the user to link it first.
    return rubric.isNote && rubric.noteNumber > 0;
}

// Climbs from parent to parent until the parent is the document itself. A rubric that is already
// at the top comes back unchanged, and one that is not in this document gives null.
const CReportRub* TopLevelRubric(const CReportDoc& doc, const CReportRub& rubric)
{
    const CReportRub* current = &rubric;
    while (true) {
        // The cast only makes the lookup callable; nothing is changed through it.
        const RubricParent* parent = const_cast<CReportDoc&>(doc).FindParentOf(*current);
        if (!parent)
            return nullptr;
        // Tested before the cast below, since the document is a RubricParent but not a rubric and
        // would otherwise end the climb with null.
        if (parent == &doc)
            return current;
        current = dynamic_cast<const CReportRub*>(parent);
        if (!current)
            return nullptr;
    }
}

// Refuses with the message of the first rule that the selection breaks.
bool MayExport(const CReportDoc& doc, const CReportRub& selected, const CReportRub* main)
{
    const auto refuse = [](QStringView text) {
        InfoBox(text);
        return false;
    };
    // No message here: the selection has no main document, so there is no rule to explain.
    if (!main)
        return false;
    if (IsStatementTitle(selected.GetTitle(CReportRub::Title::Plain)))
        return refuse(u"Du kan inte exportera balans- eller resultaträkning från årsredovisningsträdet.\r\n Det görs under Arkiv-Export- "
                      u"Balans-/ Resultaträkningsmall till fil.");
    if (IsNotesContainer(selected))
        return refuse(u"Man kan inte exportera flera noter i samma fil.");
    constexpr QStringView subDocument = u"Underdokument går endast att exportera tillsammans med sitt huvuddokument. Markera "
                                        u"huvuddokumentet och välj Exportera dokument igen.";
    // Comes before the test for notes, so even a numbered note is refused at level 3 or deeper.
    if (selected.level >= 3)
        return refuse(subDocument);
    // What passes is a main document or a numbered note above level 3. An unnumbered note at level
    // 2 under a notes container is told how to get a number; other sub-documents get the general
    // message.
    if (!IsNumberedNote(selected) && &selected != main) {
        if (selected.level == 2 && IsNotesContainer(*main))
            return refuse(u"Du kan endast exportera en not som är numrerad. Markera noten, välj knappen Ändra och sedan Koppla not.");
        return refuse(subDocument);
    }
    (void)doc;
    return true;
}

// Picks the message by the first rule that fits, so the order matters. A K3 closing with a file
// marked K2 alone is told that the file is not adapted for K3. The two later tests are reached by
// a closing of another rule set, or by a file that carries both marks.
QString RefusalOfImport(RuleSet rules, const CReportCtrl::ImportResult& result)
{
    // The reader has said what is wrong with a file that it could not read; whose rule set that was, nobody knows.
    if (!result.readable)
        return QStringLiteral("Importen misslyckades.");
    if (rules == RuleSet::K2 && !result.markedK2)
        return QStringLiteral("Dokumentet du försöker importera är inte anpassat för ett K2-vallkor.\n\nImporten avbryts.");
    if (rules == RuleSet::K3 && !result.markedK3)
        return QStringLiteral("Dokumentet du försöker importera är inte anpassat för ett K3-vallkor.\n\nImporten avbryts.");
    if (result.markedK2 && rules != RuleSet::K2)
        return QStringLiteral(
            "Dokumentet du försöker importera är anpassat för K2-vallkor och kan inte importeras i detta vallkor.\n\nImporten avbryts.");
    if (result.markedK3 && rules != RuleSet::K3)
        return QStringLiteral(
            "Dokumentet du försöker importera är anpassat för K3-vallkor och kan inte importeras i detta vallkor.\n\nImporten avbryts.");
    // Reached when the marks suit the closing but the file still gave no document.
    return QStringLiteral("Importen misslyckades.");
}

// Looks at the direct children only, not at deeper levels, and gives the first match.
CReportRub* FindRubricByTitle(const RubricParent& parent, const QString& title)
{
    for (CReportRub& rubric : parent.Rubrics())
        if (CompareTextNoCase(rubric.GetTitle(CReportRub::Title::Plain), title) == 0)
            return &rubric;
    return nullptr;
}

// A title that no document of the report has, nor a note of the container that the copy goes into.
QString MakeCopyTitle(const CReportDoc& doc, const RubricParent& target, const QString& title)
{
    // "Leasing" becomes "Leasing Kopia"; if that is taken, "Leasing Kopia 2", then "Leasing Kopia
    // 3", until neither the report's top level nor the target has the title.
    QString copy = title + " Kopia";
    for (int number = 2; FindRubricByTitle(doc, copy) || FindRubricByTitle(target, copy); ++number)
        copy = QString("%1 Kopia %2").arg(title).arg(number);
    return copy;
}

// An own document goes last; one of the template before the first document that follows it in the template.
int PlaceOf(const RubricParent& target, const RubricParent* templateParent, const CReportRub& imported)
{
    if (!templateParent || imported.docId.startsWith(u'E'))
        return target.GetRubricCount();
    // With A, B, C, D in the template and A, D in the target, an imported B passes C, which the
    // target lacks, finds D at index 1 and goes in there. An id that the template does not know
    // never sets the flag and ends up last.
    bool after = false;
    for (const CReportRub& inTemplate : templateParent->Rubrics()) {
        if (after)
            for (int index = 0; index < target.GetRubricCount(); ++index)
                if (SameId(target.GetRubricAt(index)->docId, inTemplate.docId))
                    return index;
        // Set after the search, so that the imported document's own entry does not count as one
        // that follows it.
        after |= SameId(inTemplate.docId, imported.docId);
    }
    return target.GetRubricCount();
}

// An own document that comes with the id of another document of the report, such as the original of a copy or another closing's own
// document, gets the next free one: the editor finds documents by their ids.
void GiveOwnDocumentsFreeIds(const CReportDoc& doc, CReportRub& placed)
{
    std::vector<CReportRub*> arrived = placed.GetAllRubrics();
    // The placed rubric goes first in the list, so it is checked together with its sub-documents.
    arrived.insert(arrived.begin(), &placed);
    for (CReportRub* rubric : arrived) {
        if (!rubric->docId.startsWith(u'E'))
            continue;
        const std::vector<CReportRub*> all = doc.GetAllRubrics();
        // The rubric is in the tree already and counts once, so only a second hit means a clash.
        // The highest id is asked for again at each clash, after earlier new ids are written: with
        // 7 as the highest, the first becomes E8 and the next E9.
        if (std::ranges::count_if(all, [rubric](const CReportRub* other) { return SameId(other->docId, rubric->docId); }) > 1)
            rubric->docId = QString("E%1").arg(GetMaxId(&doc) + 1);
    }
}

// As every document of a report that is opened, one that comes in offers the template's wordings of its document, which the file
// does not hold: it has the chosen one alone.
void OfferTemplateAlternatives(const CReportDoc* templateDoc, CReportRub& placed)
{
    if (!templateDoc)
        return;
    std::vector<CReportRub*> arrived = placed.GetAllRubrics();
    arrived.insert(arrived.begin(), &placed);
    // Own documents are passed over, and a document whose id the template lacks keeps just the
    // wording from the file.
    for (CReportRub* rubric : arrived)
        if (!rubric->docId.startsWith(u'E'))
            if (const CReportRub* source = templateDoc->FindRubricByDocId(rubric->docId))
                CRepDiffDoc::MergeAlternatives(*source, *rubric);
}

} // namespace

bool ExportReportDocument(CBokfData& data, const CReportRub& selected)
{
    const ClosingSettings& closing = data.books.closing;
    // As the templates' export: a report submitted digitally keeps its documents, one on paper may pass them on.
    if (closing.digitalSubmission) {
        InfoBox(u"Export av dokument stöds inte för digitala vallkor");
        return false;
    }
    CReportDoc* doc = data.GetReport().GetDataDoc();
    const CReportRub* main = doc ? TopLevelRubric(*doc, selected) : nullptr;
    if (!doc || !MayExport(*doc, selected, main))
        return false;
    // The copy is built in a separate report that is dropped on return, so the open one stays
    // untouched.
    CReportCtrl temporary(data.books);
    if (!temporary.LoadTemplateWithNewData())
        return false;
    CReportDoc& out = *temporary.GetDataDoc();
    // A single note is copied inside its container, with the note named as the one to take along.
    // The container's id tells import where the note belongs.
    const bool note = IsNumberedNote(selected) && &selected != main;
    out.AddRubric(std::make_unique<CReportRub>(*main, SubRubrics::With, note ? &selected : nullptr));
    out.SetModified();
    // Button 1 is "Fortsätt..."; with any other answer nothing has been written yet.
    if (PMessageBox(
            u"Export av dokument från årsredovisningen. Filen kan läsas in i ett annat vallkor.\r\n\r\nI nästa dialogruta namnger du "
            u"filen och anger var du vill spara den.",
            u"Fortsätt...;Avbryt", BoxIcon::Information) != 1)
        return false;
    const QString prefix = closing.framework == RuleSet::K2   ? QStringLiteral("K2 ")
                           : closing.framework == RuleSet::K3 ? QStringLiteral("K3 ")
                                                              : QString();
    // A K2 closing proposes "K2 Leasing.usd" for the title "Leasing". The name is made valid
    // before the folder is put in front, since a title is free text.
    const QString proposal =
        AppendPath(UserTemplateFolder(), MakeValidFileName(prefix + selected.GetTitle(CReportRub::Title::Plain) + ".usd"));
    const QString path = ChooseFileToSave(u"Export av dokument från årsredovisningen", documentFilter, proposal, u"usd");
    if (path.isEmpty())
        return false;
    // Pictures that were left out do not count as failure: the user is told and the result is
    // still true.
    const CReportCtrl::ExportResult result = temporary.ExportData(path);
    if (!result.written) {
        PMessageBox(u"Export av dokument misslyckades.", u"OK", BoxIcon::Error);
        return false;
    }
    InfoBox(result.picturesLeftOut
                ? u"Export av dokument klar.\r\n\r\nDokumenten som exporterades innehöll bilder som inte togs med i exporten."
                : u"Export av dokument klar.");
    return true;
}

CReportRub* ImportReportDocument(CBokfData& data)
{
    CBaseBokfData& closing = data.books.closing;
    CReportCtrl& report = data.GetReport();
    CReportDoc* doc = report.GetDataDoc();
    // The unlocking is asked for before a file is chosen, so the user does not go through the
    // dialogs in vain.
    if (!doc || !closing.isOpen || !closing.UnlockForEdit(LockScope::AnnualReport))
        return nullptr;
    const QString path =
        ChooseFileToOpen(u"Import av dokument i årsredovisningen", documentFilter, AppendPath(UserTemplateFolder(), u"*.usd"));
    if (path.isEmpty())
        return nullptr;
    if (GetExtensionOfPath(path).compare(u".usd", Qt::CaseInsensitive) != 0) {
        WarningBox(u"Felaktig filtyp. Importen avbryts.");
        return nullptr;
    }
    CReportCtrl temporary(data.books);
    if (!temporary.LoadTemplateWithNewData())
        return nullptr;
    // The reader keeps quiet about refusals, because the message below is chosen by the closing's
    // rule set.
    const CReportCtrl::ImportResult result = temporary.ImportData(path, CReportCtrl::Refusals::Silent);
    // The rubric belongs to the temporary report, which ends with this function; hence the copy
    // further down.
    CReportRub* imported = result.imported && temporary.GetDataDoc() ? temporary.GetDataDoc()->GetRubricAt(0) : nullptr;
    if (!imported) {
        PMessageBox(RefusalOfImport(closing.framework, result), u"&OK", BoxIcon::Warning);
        return nullptr;
    }
    RubricParent* target = doc;
    const RubricParent* templateParent = report.GetTemplateDoc();
    // A file with a note holds the container around it. The container is not inserted: the target
    // moves down to the report's own container and the first note inside the file's is taken.
    if (IsNotesContainer(*imported)) {
        CReportRub* notes = doc->FindRubricByDocId(imported->docId);
        if (!notes || !doc->IsValidRubricIndex(doc->IndexOfRubric(*notes))) {
            PMessageBox(u"Import av dokument misslyckades. Det fanns inget dokument 'Noter'", u"OK", BoxIcon::Error);
            return nullptr;
        }
        target = notes;
        // The template's parent moves down too, so that PlaceOf compares notes with notes. Null is
        // allowed and puts the note last.
        templateParent = templateParent ? report.GetTemplateDoc()->FindRubricByDocId(imported->docId) : nullptr;
        imported = imported->GetRubricAt(0);
        if (!imported)
            return nullptr;
    }
    auto copy = std::make_unique<CReportRub>(*imported, SubRubrics::With);
    const QString title = imported->GetTitle(CReportRub::Title::Plain);
    CReportRub* placed = nullptr;
    if (CReportRub* existing = FindRubricByTitle(*target, title)) {
        const int answer = PMessageBox(QString("'%1' finns redan.\r\nVill du ersätta originaldokumentet?").arg(title),
                                       u"&Ja;&Nej, skapa kopia;&Avbryt", BoxIcon::Question, 1, 3);
        // Taken before the deletion, after which the existing rubric must not be used. The
        // replacement goes in at the same index and so keeps the place in the tree; a copy goes
        // right after the original.
        const int index = target->IndexOfRubric(*existing);
        if (answer == 1) {
            target->DeleteRubricAt(index);
            placed = &target->InsertRubric(index, std::move(copy));
        } else if (answer == 2) {
            // Name and Swedish heading change together; the English heading stays as imported.
            copy->name = MakeCopyTitle(*doc, *target, title);
            copy->heading.swedish = copy->name;
            placed = &target->InsertRubric(index + 1, std::move(copy));
            placed->SetModified();
        } else {
            // The copy is freed with its pointer, and the report's documents are as before.
            return nullptr;
        }
    } else {
        placed = &target->InsertRubric(PlaceOf(*target, templateParent, *imported), std::move(copy));
    }
    GiveOwnDocumentsFreeIds(*doc, *placed);
    OfferTemplateAlternatives(report.GetTemplateDoc(), *placed);
    doc->SetModified();
    if (closing.annualReportInEnglish.GetValue() == 1 && !IsDigitalK3Report(closing))
        InfoBox(
            u"Gå till vallkorskontrollen för att kontrollera om det nya dokumentet har engelska översättningar till alla svenska texter.");
    // Left until the tree, the ids and the wordings have their final state.
    report.RefreshNotes();
    InfoBox(u"Import av dokument är klar.");
    return placed;
}

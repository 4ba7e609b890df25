/*
 * Picks the label, in both languages, for one body text of a rubric, from the rubric's document id
 * and the text's place among the items of its alternative. The rubric and the number of items are
 * ruled out first, then the items before the text are searched for a table, and last the text's
 * position chooses between the two wordings. An empty pair means that no label is printed. The
 * caller checks that the report is a digital K3 one; nothing here does.
 */
#include "report/annual/print/CommentLabels.h"

#include "report/annual/model/ReportAlt.h"

namespace {

// These are parts of a note, so their last text is no comment on the whole of it.
bool IsCommentOnlyRubric(QStringView docId)
{
    // A rubric listed here still has its texts labelled, but with the plain "Kommentar" even where
    // the text comes last.
    return IsOneOfIds(docId, {u"NettoomsattningVerksamhetsgrenTuple",
                              u"NettoomsattningGeografiskMarknadTuple",
                              u"OvrigaRorelseintakterOffentligaBidrag",
                              u"OvrigaRorelseintakterIntaktsslagTuple",
                              u"Table_MedelantaletAnstallda",
                              u"LanderfordelningMedelantaletAnstalldaTuple",
                              u"Table_VD",
                              u"Table_Loner",
                              u"Table_SocialaKostn",
                              u"Table_Pensionsforpl",
                              u"Table_AntalPersEtc",
                              u"AktierelateradErsattningAnstalldaAntalPersonaloptionerAbstract",
                              u"AktierelateradErsattningAnstalldaLosenprisPersonaloptionAbstract",
                              u"AktierelateradErsattningAnstalldaRedovisadKostnadSkuldAbstract",
                              u"AvskrivningarEnligtPlanTillgangAbstract",
                              u"AvskrivningarEnligtPlanFordeladFunktionAbstract",
                              u"NedskrivningarFordeladTillgangAbstract",
                              u"NedskrivningarFordeladFunktionAbstract",
                              u"AterfordaNedskrivningarFordeladTillgangAbstract",
                              u"AterfordaNedskrivningarFordeladFunktionAbstract",
                              u"AktuellSkattAbstract",
                              u"RedovisadEffektivSkattAbstract",
                              u"AndelarKoncernforetagForandringAnskaffningsvardenAbstract",
                              u"InnehavAndelarKoncernforetagInklusiveUppgiftForetagTuple",
                              u"AndelarIntresseforetagGemensamtStyrdaForetagAnskaffningsvardenAbstract",
                              u"InnehavAndelarIntresseforetagGemensamtStyrdaForetagInklusiveUppgiftForetagTuple",
                              u"AgarintressenOvrigaForetagAnskaffningsvardenAbstract",
                              u"InnehavAndelarAgarintressenOvrigaForetagInklusiveUppgiftForetagTuple",
                              u"FordelningVarulagerAbstract",
                              u"SkillnadsbeloppVarulagerAbstract",
                              u"PerioderingsfonderSpecifikationTuple",
                              u"ErsattningsfonderTuple",
                              u"AndraObeskattadeReserverTuple",
                              u"AvsattningarPensionerLiknandeForpliktelserForandringAbstract",
                              u"PensionsavsattningarnaTryggandelagenAbstract",
                              u"RedovisadPensionskostnadEnligtIASTuple",
                              u"AktuariellaIntakterKostnaderAndraPosterRedovisasMotEgetKapitalEnligtIASTuple",
                              u"StalldaSakerheterEgnaSkulderAvsattningarTuple",
                              u"OvrigaStalldaSakerheterEgnaSkulderAvsattningarTuple",
                              u"StalldaSakerheterFormanKoncernIntresseGemensamtStyrdaForetagTuple",
                              u"StalldaSakerheterFormanAndraTuple"});
}

} // namespace

Bilingual GetCommentLabel(QStringView docId, const CReportAlt& alt, const CRepText& text)
{
    // A rubric that is a comment by its own id needs no label. Past this line the alternative has
    // at least two items, so the index of the last one, used below, is valid.
    if (docId.contains(u"Kommentar", Qt::CaseInsensitive) || SameId(docId, u"S1900") || alt.GetItemCount() <= 1)
        return {};
    // A comment follows a table of its alternative: texts that stand alone, such as the principles, are the note itself.
    bool afterTable = false;
    // The text is found by its address, so it must be the object held by the alternative and not a
    // copy. The search stops at it, so a table further down does not count.
    for (int item = 0; item < alt.GetItemCount() && alt.GetText(item) != &text; ++item)
        afterTable = afterTable || alt.IsTableItem(item);
    if (!afterTable)
        return {};
    // With the items table, text A, table, text B, text A gets "Kommentar" and text B "Kommentar
    // till not". A text with a table after it is never taken for the comment on the whole note.
    if (alt.GetText(alt.GetItemCount() - 1) == &text && !IsCommentOnlyRubric(docId))
        return {"Kommentar till not", "Comment on the note"};
    return {"Kommentar", "Comment"};
}

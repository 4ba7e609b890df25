/*
 * Checks an element name and a heading against one map that the whole process shares.
 * ElementNameMatchesHeading fills the map by sending a visitor through the template, which stores
 * each rubric through AddElementName. Keys are case-folded, and the pair must lead to each other
 * in both directions. Exempt names are passed over both when the map is filled and when a pair is
 * checked.
 */
#include "report/annual/control/ElementNames.h"

#include "closing/model/Books.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"

#include <mutex>

namespace {

QString Folded(const QString& text)
{
    return text.toCaseFolded();
}

bool IsK3(const ClosingSettings& closing)
{
    return closing.framework == RuleSet::K3;
}

// Created at the first call and kept until the program ends. The caller must hold ProgramMapLock
// for as long as it uses the reference.
ElementNameMap& ProgramMap()
{
    static ElementNameMap map;
    return map;
}

std::mutex& ProgramMapLock()
{
    static std::mutex lock;
    return lock;
}

} // namespace

namespace {

// The useful lives of the principles note, whose sentences print without a heading of their own, as on paper.
bool IsUsefulLifeDocument(const QString& elementName)
{
    return IsOneOfIds(elementName,
                      {u"AvskrivningarImmateriellaAnlaggningstillgangar", u"AvskrivningarMateriellaAnlaggningstillgangarByggnaderAbstract",
                       u"AvskrivningarMateriellaAnlaggningstillgangarMaskinerAndraTekniskaAnlaggningarAbstract",
                       u"AvskrivningarMateriellaAnlaggningstillgangarInventarierVerktygInstallationerAbstract",
                       u"AvskrivningarMateriellaAnlaggningstillgangarForbsttringsutgifterAnnansFastighetAbstract",
                       u"RedovisningsprinciperAvskrivningImmateriellaAnlaggningstillgangar",
                       u"AvskrivningsprincipMateriellaAnlaggningstillgangarByggnaderTuple",
                       u"AvskrivningsprincipMateriellaAnlaggningstillgangarMaskinerAndraTekniskaAnlaggningarTuple",
                       u"AvskrivningsprincipMateriellaAnlaggningstillgangarInventarierVerktygInstallationerTuple",
                       u"AvskrivningsprincipMateriellaAnlaggningstillgangarForbattringsutgifterAnnansFastighetTuple"});
}

} // namespace

// An exempt name goes with whatever heading the user gives it, even an empty one. The ending
// "Kommentar" exempts a name under K3 alone; the listed names are exempt under every rule set.
bool IsElementNameExempt(const QString& elementName, const ClosingSettings& closing)
{
    if (IsK3(closing) && elementName.endsWith(u"Kommentar", Qt::CaseInsensitive))
        return true;
    if (IsUsefulLifeDocument(elementName))
        return true;
    return IsOneOfIds(elementName,
                      {u"ForandringEgetKapital", u"InnehavAndelarKoncernforetag", u"InnehavAgarintressenOvrigaForetag",
                       u"RedovisningsprinciperAvskrivningMateriellaAnlaggningstillgangar", u"RedovisningsprinciperKassaflodesanalys",
                       u"OvrigaRorelseintakterOffentligaBidrag", u"AndelarIntresseforetagGemensamtStyrdaForetagAnskaffningsvardenAbstract",
                       u"AgarintressenOvrigaForetagAnskaffningsvardenAbstract", u"OvrigaAvsattningar_Typ_0", u"OvrigaAvsattningar_Typ_1",
                       u"OvrigaAvsattningar_Typ_2", u"OvrigaAvsattningar_Typ_3", u"OvrigaAvsattningar_Table_0",
                       u"OvrigaAvsattningar_Table_1", u"OvrigaAvsattningar_Table_2", u"OvrigaAvsattningar_Table_3",
                       u"OvrigaAvsattningar_Summa", u"Flerarsoversikt2", u"_UpplupnaKostnaderForutbetaldaIntakter_Table"});
}

// The first pair wins in each direction. If the name is new but the heading is taken, the name
// keeps its heading while the heading still leads to the earlier name, and the answer is false.
bool AddElementName(ElementNameMap& map, const QString& elementName, const QString& heading, const ClosingSettings& closing)
{
    if (IsElementNameExempt(elementName, closing))
        return true;
    if (!map.headingsByName.value(Folded(elementName)).isEmpty())
        return false;
    map.headingsByName.insert(Folded(elementName), heading);
    if (!map.namesByHeading.value(Folded(heading)).isEmpty())
        return false;
    map.namesByHeading.insert(Folded(heading), elementName);
    return true;
}

void CVisitorCollectElementNameAndRubrik::VisitRub(CReportRub& rubric)
{
    AddElementName(map, rubric.docId, rubric.heading.swedish, closing);
    // The rubric's own name is already stored at this point. Returning before the base visit keeps
    // what lies below it out of the map.
    if (IsK3(closing) && SameId(rubric.docId, u"Resultatdisposition_Not"))
        return;
    CRepVisitorAllData::VisitRub(rubric);
}

bool ElementNameMatchesHeading(CReportCtrl& report, const QString& elementName, const QString& heading)
{
    const ClosingSettings& closing = report.GetBooks().closing;
    if (!closing.digitalSubmission)
        return true;
    // Held to the end of the function, since the lookups below read the same map that another
    // thread could be rebuilding.
    const std::lock_guard guard(ProgramMapLock());
    ElementNameMap& map = ProgramMap();
    const bool k2 = closing.framework == RuleSet::K2;
    if (k2 != map.builtForK2 || closing.digitalClosing != map.builtForDigitalTemplates || map.headingsByName.isEmpty()) {
        // Assigning a new map empties both tables and records what it is built for. Without a
        // template it stays empty, so the next call tries again.
        map = ElementNameMap{.builtForK2 = k2, .builtForDigitalTemplates = closing.digitalClosing};
        if (CReportDoc* templateDoc = report.GetTemplateDoc())
            CVisitorCollectElementNameAndRubrik(map, closing).VisitDoc(*templateDoc);
    }
    // Tested before the empty texts below, because without a template, or for an exempt name, even
    // a missing heading has to pass.
    if (map.headingsByName.isEmpty() || IsElementNameExempt(elementName, closing))
        return true;
    if (elementName.isEmpty() || heading.isEmpty())
        return false;
    if (IsK3(closing)) {
        const bool comment = elementName.endsWith(u"Kommentar", Qt::CaseInsensitive);
        // These comment headings are accepted by the ending of the name, without asking the map: a
        // name ending in "Kommentarer" passes under "Kommentar till not".
        if ((SameId(heading, u"Kommentar") && comment) ||
            (SameId(heading, u"Kommentar till not") && (comment || elementName.endsWith(u"Kommentarer", Qt::CaseInsensitive))))
            return true;
    }
    const QString foundHeading = map.headingsByName.value(Folded(elementName));
    const QString foundName = map.namesByHeading.value(Folded(heading));
    // Both directions are needed when rubrics share a heading. After A and then B were stored with
    // the heading "Skatt", B leads to "Skatt" but "Skatt" leads to A, so A matches and B does not.
    return !foundHeading.isEmpty() && !foundName.isEmpty() && SameId(foundName, elementName) && SameId(foundHeading, heading);
}

/*
 * Answers questions about document ids, element names and cell texts from fixed lists and the
 * settings of the closing. The central choice is IsDigitalK3Report: the getters of the adoption
 * certificate, the front page and the signing section take their id from it, and the tests of
 * those documents compare with what the getters give. An id is therefore to be judged with the
 * settings of the closing that its report belongs to. No function here keeps any state.
 */
#include "report/annual/model/DocIds.h"

#include "closing/model/Books.h"
#include "report/annual/model/ReportElement.h"

bool IsDigitalK3Report(const ClosingSettings& closing)
{
    // Both conditions are needed. A K2 closing with digitalClosing set answers false, and so gets
    // the S ids from the getters below.
    return closing.framework == RuleSet::K3 && closing.digitalClosing;
}

bool IsEnglishAnnualReportAvailable(const ClosingSettings& closing)
{
    // Only the value 1 asks for English; any other value of the setting means no.
    return closing.annualReportInEnglish.GetValue() == 1 && !IsDigitalK3Report(closing);
}

bool IsK2Partnership(const Books& books)
{
    return books.closing.framework == RuleSet::K2 && books.company.KundTyp == CompanyType::Partnership;
}

// Wider than IsK2Partnership, since K3 counts too. Under any other rule set a partnership answers
// false.
bool HasPartnershipWording(const Books& books)
{
    const RuleSet rules = books.closing.framework;
    return (rules == RuleSet::K2 || rules == RuleSet::K3) && books.company.KundTyp == CompanyType::Partnership;
}

QString GetAdoptionCertificateDocId(const ClosingSettings& closing)
{
    return IsDigitalK3Report(closing) ? QStringLiteral("Faststallelseintyg") : QStringLiteral("S1890");
}

QString GetFrontPageDocId(const ClosingSettings& closing)
{
    return IsDigitalK3Report(closing) ? QStringLiteral("_Forsattsblad") : QStringLiteral("S0010");
}

QString GetSigningSectionDocId(const ClosingSettings& closing)
{
    return IsDigitalK3Report(closing) ? QStringLiteral("UndertecknandeForetradareRevisionspateckningAbstract") : QStringLiteral("S1880");
}

bool IsAdoptionCertificateDocId(QStringView id, const ClosingSettings& closing)
{
    // Only the id that fits the closing is recognised: "S1890" is the certificate in a paper
    // report, but not in a digital K3 report, where "Faststallelseintyg" is.
    return SameId(id, GetAdoptionCertificateDocId(closing));
}

bool IsSigningSectionDocId(QStringView id, const ClosingSettings& closing)
{
    return SameId(id, GetSigningSectionDocId(closing));
}

bool IsStatementDocId(QStringView id)
{
    // Knows the digital ids only. The paper ids S0300 and S0400 answer false here, though
    // StatementNameOfDocId has names for them.
    return IsOneOfIds(id, {u"BalansrakningAbstract", u"ResultatrakningKostnadsslagsindeladAbstract"});
}

QStringView StatementNameOfDocId(QStringView id)
{
    // The paper and the digital id give the same name. The view points at a literal, so the caller
    // may keep it.
    if (IsOneOfIds(id, {u"S0300", u"ResultatrakningKostnadsslagsindeladAbstract"}))
        return u"Resultaträkning";
    if (IsOneOfIds(id, {u"S0400", u"BalansrakningAbstract"}))
        return u"Balansräkning";
    return {};
}

bool IsMandatoryDocument(QStringView id, const ClosingSettings& closing)
{
    // The first three ids vary with the closing. The list after them is tested whatever the
    // closing is, so a caller that means digital reports only has to check that itself.
    return IsAdoptionCertificateDocId(id, closing) || SameId(id, GetFrontPageDocId(closing)) || IsSigningSectionDocId(id, closing) ||
           IsOneOfIds(id,
                      {u"ForvaltningsberattelseAbstract", u"VerksamhetenAbstract", u"AllmantVerksamheten", u"Flerarsoversikt",
                       u"Flerarsoversikt2", u"ForandringEgetKapital", u"ForandringEgetKapitalAbstract", u"BalansrakningAbstract",
                       u"NoterAbstract", u"Redovisningsprinciper", u"RedovisningsprinciperAbstract", u"RedovisningsVarderingsprinciper"});
}

bool IsPictureReference(QStringView text)
{
    constexpr QStringView start = u"#Bild";
    // In "#Bild1j#,100" the comma is at index 8, so the name is "#Bild1j#" and ",100" is left for
    // the reader of the scale. Without a comma the whole text is the name.
    const qsizetype comma = text.indexOf(u',');
    const QStringView name = comma < 0 ? text : text.left(comma);
    // The name becomes part of a path that is read and copied, and cells come from received files.
    const bool leadsElsewhere = name.contains(u'/') || name.contains(u'\\') || name.contains(u"..");
    // Exactly two # marks, one at each end, keep a further mark out of the name. What follows the
    // comma is not examined.
    return text.size() > start.size() + 1 && text.startsWith(start, Qt::CaseInsensitive) && name.endsWith(u'#') && name.count(u'#') == 2 &&
           !leadsElsewhere;
}

QString GetDigitalTaxonomyVersion(const ClosingSettings& closing)
{
    // Every rule set other than K2 gets the K3 version.
    return closing.framework == RuleSet::K2 ? QStringLiteral("K2(2017-09-30)") : QStringLiteral("K3(2018-12-17)");
}

QString GetDigitalTemplateVersion()
{
    return QStringLiteral("1.0");
}

bool IsTupleElementName(QStringView name, const ClosingSettings& closing)
{
    constexpr QStringView tupleEnding = u"Tuple";
    // Depends on digitalSubmission, whereas IsDigitalK3Report depends on digitalClosing; the two
    // settings are read separately and one cannot stand in for the other.
    const bool digitalK3 = closing.digitalSubmission && closing.framework == RuleSet::K3;
    if (digitalK3 &&
        IsOneOfIds(name, {u"NotErsattningRevisorer", u"NotOvrigaRorelsekostnader", u"NotDerivatinstrument", u"NotLangfristigaSkulder",
                          u"NotEventualforpliktelser", u"NotTillgangarAvsattningarSkulderAvserFleraPoster", u"NotRattelseFel"}))
        return true;
    // Something has to come before the ending, so the bare word "Tuple" is not a tuple's name.
    return name.size() > tupleEnding.size() && name.endsWith(tupleEnding, Qt::CaseInsensitive);
}

bool IsSpecialDocId(QStringView id)
{
    return IsOneOfIds(id, {u"S1900", u"S1910", u"S1920", u"S5005", u"S5010", u"S1980"});
}

bool IsSigningKeyTableDocId(QStringView id)
{
    return IsOneOfIds(id, {u"S4307", u"S4308"});
}

bool IsProtectedTableElement(QStringView name)
{
    // Some of these names, such as "Resultatdisposition_Not" and
    // "StyrelsensYttrandeVinstutdelning", are also document ids in DividendProposal.cpp, so a
    // changed name has to be changed in both places.
    return IsOneOfIds(name, {u"LanderfordelningMedelantaletAnstalldaTuple", u"Table_MedelantaletAnstallda", u"Table_Board", u"Table_Loner",
                             u"Table_SocialaKostn", u"Table_Pensionsforpl", u"LonerAndraErsattningarPubliktAktiebolagTuple",
                             u"Resultatdisposition_Forvaltningsberattelse", u"SpecifikationForslagUtdelningAktieslagTuple",
                             u"DispositionerVinstForlustKommentar", u"StyrelsensYttrandeVinstutdelning", u"Resultatdisposition_Not"});
}

bool IsDepreciationPrincipleTuple(QStringView id)
{
    // The ids are listed one by one, not matched by their common beginning, so a further
    // depreciation tuple has to be added here.
    return IsOneOfIds(id,
                      {u"AvskrivningsprincipImmateriellaAnlaggningstillgangarBalanseradeUtgifterUtvecklingsarbetenLiknandeArbetenTuple",
                       u"AvskrivningsprincipImmateriellaAnlaggningstillgangarKoncessionerPatentLicenserVarumarkenLiknandeRattigheterTuple",
                       u"AvskrivningsprincipImmateriellaAnlaggningstillgangarHyresratterLiknandeRattigheterTuple",
                       u"AvskrivningsprincipImmateriellaAnlaggningstillgangarGoodwillTuple",
                       u"AvskrivningsprincipMateriellaAnlaggningstillgangarByggnaderTuple",
                       u"AvskrivningsprincipMateriellaAnlaggningstillgangarMaskinerAndraTekniskaAnlaggningarTuple",
                       u"AvskrivningsprincipMateriellaAnlaggningstillgangarInventarierVerktygInstallationerTuple",
                       u"AvskrivningsprincipMateriellaAnlaggningstillgangarForbattringsutgifterAnnansFastighetTuple",
                       u"AvskrivningsprincipMateriellaAnlaggningstillgangarOvrigaMateriellaAnlaggningstillgangarTuple"});
}

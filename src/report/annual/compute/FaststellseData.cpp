/*
 * Supplies the texts of the certificate that a meeting has adopted the annual report, and reads
 * which alternative of the certificate the report has chosen. CFaststellseData::Fill first takes
 * the amount, the meeting date, the signer and the presence of an income statement from a helper
 * that looks them up in the books and the report. GetFieldText then turns these, together with the
 * company and closing settings, into the text of one named field in one language. The functions at
 * the end work on the certificate's rubric instead, and use the data only for the liquidator and
 * for a result of zero.
 */
#include "report/annual/compute/FaststellseData.h"

#include "closing/model/Books.h"
#include "closing/model/CompanyForm.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/statements/KontoBuf.h"

namespace {

enum class Proposal { Approved, NotApproved };

Bilingual Same(const QString& text)
{
    return {text, text};
}

// The income statement is named only if Fill found one in the report, so that the signer does not
// certify a statement that is not there.
Bilingual AdoptionText(const CFaststellseData& data)
{
    if (data.hasIncomeStatement)
        return {"Jag intygar att resultaträkningen och balansräkningen har fastställts på årsstämma",
                "I hereby certify that the Income statement and Balance sheet in the Annual report have been approved at the Annual "
                "General Meeting"};
    return {"Jag intygar att balansräkningen har fastställts på årsstämma",
            "I hereby certify that the Balance sheet in the Annual report have been approved at the Annual General Meeting"};
}

Bilingual DispositionText(const CNum2& amount, Proposal proposal)
{
    // Without a readable amount, neither profit nor loss can be named, so the sentence is left
    // empty in both languages.
    if (amount.IsInvalid())
        return {};
    const bool approved = proposal == Proposal::Approved;
    // Zero counts as profit. An amount of -2500 with Proposal::NotApproved gives "inte godkänna"
    // and "behandling av ansamlad förlust".
    const bool loss = amount.Millionths() < 0;
    return {QString("Årsstämman beslöt att %1 styrelsens förslag till %2.")
                .arg(approved ? "godkänna" : "inte godkänna", loss ? "behandling av ansamlad förlust" : "vinstdisposition"),
            QString("The Annual General Meeting decided to %1 the %2 allocation proposed by the Board of Directors.")
                .arg(approved ? "approve" : "disapprove", loss ? "loss" : "profit")};
}

// The wording follows the way of submission: electronic documents for a digital one, otherwise a
// copy of the report.
Bilingual TrueCopyText(const ClosingSettings& closing)
{
    if (closing.digitalSubmission)
        return {"Jag intygar att innehållet i dessa elektroniska handlingar överensstämmer med originalen och att originalen "
                "undertecknats av samtliga personer som enligt lag ska underteckna dessa.",
                "I certify that the content in these electronic documents are in accordance with the originals and that the originals "
                "have been signed by all persons who are required to by law."};
    return {"Jag intygar att att denna kopia av årsredovisningen överensstämmer med originalet och att originalen undertecknats av "
            "samtliga personer som enligt lag ska underteckna dessa.",
            "I certify that the content is in accordance with the original and that the original is signed by all persons to whom "
            "these law must sign these."};
}

// The certificate speaks of an aktiebolag's meeting; an economic association's members adopt its report at their own.
Bilingual InFormWords(const CKHAppData& company, const Bilingual& text)
{
    return {InCompanyFormWords(company, text.swedish), InCompanyFormWords(company, text.english)};
}

Bilingual SignerRole(const CStyrelseKontakt& signer)
{
    // The task goes before the role, so a managing director who also sits on the board signs as
    // managing director.
    if (signer.HasFlag(BoardTask::ManagingDirector))
        return {ManagingDirectorTitle(signer, Language::Swedish), ManagingDirectorTitle(signer, Language::English)};
    switch (signer.role) {
    // The chairman signs as an ordinary board member. A role without a case below gives an empty
    // text.
    case BoardRole::Chairman:
    case BoardRole::Member: return {"Styrelseledamot", "Board member"};
    case BoardRole::Deputy: return {"Styrelsesuppleant", "Deputy director"};
    case BoardRole::Liquidator: return {"Likvidator", "Liquidator"};
    case BoardRole::DeputyLiquidator: return {"Likvidatorssuppleant", "Deputy liquidator"};
    default: return {};
    }
}

} // namespace

// What the meeting disposes of, with a result that the books have not yet moved to 2099: classes 3 to 8 then still hold it.
CNum2 CFaststellseHandlerHelper::GetDispositionAmount() const
{
    CNum2 balance;
    // Accounts 2092 and 2096 are outside the ranges, so what they hold is no part of the amount.
    CKontoBuf(report.GetBooks().accounts).GetAmount(u"B!2091,2093..2095,2097..2099,3000..8999", balance);
    // The books hold a profit as a negative balance. Turned round, a balance of -1000 becomes
    // 1000, and a negative amount means a loss, as DispositionText expects.
    return -balance;
}

CPDate CFaststellseHandlerHelper::GetMeetingDate() const
{
    return report.GetBooks().closing.agmDate;
}

bool CFaststellseHandlerHelper::HasIncomeStatement() const
{
    const CReportDoc* doc = report.GetDataDoc();
    // One of these three layouts of the income statement is enough. Without a document the answer
    // is no, and the certificate then names the balance sheet alone.
    return doc && std::ranges::any_of(doc->Rubrics(), [](const CReportRub& rubric) {
               return IsOneOfIds(rubric.name, {u"Resultaträkning", u"Resultaträkning, funktionsindelad", u"Förkortad resultaträkning"});
           });
}

// These values are a snapshot: a change in the report or its accounts reaches the fields only when
// this runs again, whereas the company form and the closing settings are read at each call of
// GetFieldText.
void CFaststellseData::Fill(const IFaststellseHandlerHelper& source)
{
    amount = source.GetDispositionAmount();
    hasIncomeStatement = source.HasIncomeStatement();
    meetingDate = source.GetMeetingDate();
    signer = books.company.Board.FindByFlag(BoardTask::CertificateSigner);
}

QString CFaststellseData::GetFieldText(QStringView name, Language language) const
{
    // Stands in when no signer was found, so that the table below can read a person's fields
    // without a test for each. It has to outlive the reference to it.
    const CStyrelseKontakt nobody;
    const CStyrelseKontakt& person = signer ? *signer : nobody;
    // All the texts are built at each call, whichever field is asked for. Only the sentences that
    // name the meeting go through InFormWords, as the others hold no word that depends on the
    // company form.
    const std::pair<QStringView, Bilingual> fields[] = {
        {u"FaststallelseResultatBalansrakning", InFormWords(books.company, AdoptionText(*this))},
        {u"Arsstamma", Same(meetingDate.HasDate() ? meetingDate.ToStringFullYear() : QString())},
        {u"ArsstammaResultatDispositionGodkannaStyrelsensForslag", InFormWords(books.company, DispositionText(amount, Proposal::Approved))},
        {u"ArsstammaResultatDispositionInteGodkannaStyrelsensForslag",
         InFormWords(books.company, DispositionText(amount, Proposal::NotApproved))},
        {u"IntygandeOriginalInnehall", TrueCopyText(books.closing)},
        {u"UnderskriftFaststallelseintygElektroniskt",
         books.closing.digitalSubmission ? Bilingual{"Elektroniskt underskriven av", "Electronically signed by"} : Bilingual()},
        // The certificate is signed at the meeting that it tells of, not on the day that it is printed.
        {u"UnderskriftFastallelseintygDatum", Same(meetingDate.HasDate() ? meetingDate.ToStringFullYear() : QString())},
        {u"UnderskriftFaststallelseintygForetradareTilltalsnamn", Same(person.firstName)},
        {u"UnderskriftFaststallelseintygForetradareEfternamn", Same(person.lastName)},
        {u"UnderskriftFaststallelseintygForetradareForetradarroll", SignerRole(person)},
        {u"XXXPersNrXXX", Same(signer ? person.personalNumber.ToText(OrgNoStyle::WithCentury) : QString())},
        {u"XXXEpostXXX", Same(person.email)}};
    for (const auto& [key, text] : fields)
        if (SameId(key, name))
            return text.In(language);
    // Marks a name that is not in the table. A known field that has no value gives an empty text
    // instead.
    return QStringLiteral("####");
}

// A deputy liquidator alone does not count.
bool HasLiquidator(const Books& books)
{
    return books.company.Board.FindByRole(BoardRole::Liquidator) != nullptr;
}

CertificateChoices GetCertificateChoices(CReportRub& certificate, const CFaststellseData& data)
{
    const CReportAlt* alt = certificate.GetCurrentAlt();
    if (!alt)
        return {};
    // A liquidator decides the matter before the chosen alternative is looked at, so neither
    // approval nor a decision text is set here.
    if (HasLiquidator(data.books))
        return {.liquidator = true};
    // The approving alternative keeps the default choices. Every other name falls through to the
    // return below as not approved.
    if (SameId(alt->name, u"Fastställelseintyg - godkänner styrelsens förslag"))
        return {};
    // With a result of zero there is nothing to dispose of, so no decision is given even if the
    // alternative has a text. Otherwise the decision is the alternative's first text, in Swedish,
    // or empty if it has none.
    const CRepText* decision = data.IsResultZero() ? nullptr : alt->GetText(0);
    return {.approved = false, .decision = decision ? decision->text.swedish : QString()};
}

bool IsManualAdoptionCertificate(CReportRub& certificate)
{
    const CReportAlt* alt = certificate.GetCurrentAlt();
    // A certificate without a current alternative is not a manual one.
    return alt && SameId(alt->name, u"Fastställelseintyg - manuellt alternativ");
}

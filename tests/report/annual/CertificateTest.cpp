// The certificate of adoption: what the meeting decided about the result, and who signs, in both languages.

#include "closing/model/fixtures/TestBooks.h"
#include "report/annual/compute/FaststellseData.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Supplies the meeting's answers to CFaststellseData without any dialog. The date is fixed so that
// the expected texts can name it, while the amount and the income statement flag are left for each
// test to set.
struct Answers : IFaststellseHandlerHelper {
    CNum2 amount;
    bool incomeStatement = true;
    CNum2 GetDispositionAmount() const override { return amount; }
    CPDate GetMeetingDate() const override { return CPDate(u"2026-05-20"_s); }
    bool HasIncomeStatement() const override { return incomeStatement; }
};

// Takes the amount as Swedish text with a decimal comma, as in "-0,01". Latin-1 is enough because
// the callers pass only digits, a minus sign and a comma.
CNum2 Kronor(const char* text)
{
    return CNum2::FromText(QString::fromLatin1(text));
}

constexpr QStringView approve = u"ArsstammaResultatDispositionGodkannaStyrelsensForslag";
constexpr QStringView disapprove = u"ArsstammaResultatDispositionInteGodkannaStyrelsensForslag";

// A loss is what the accounts at the meeting's disposal hold on their debit side; zero counts as a profit, and an amount that cannot
// be read says nothing.
TEST(AdoptionCertificate, SpeaksOfAProfitOrALossByTheAmountAtTheMeetingsDisposal)
{
    // The texts are plain char literals holding Swedish letters, which is why the checks below
    // read them with fromUtf8. The amounts sit on both sides of the boundary: 0 still gives
    // "vinstdisposition", while -0,01 already gives "ansamlad förlust".
    const struct {
        CNum2 amount;
        const char *approved, *disapproved, *english;
    } cases[] = {{Kronor("125000"), "Årsstämman beslöt att godkänna styrelsens förslag till vinstdisposition.",
                  "Årsstämman beslöt att inte godkänna styrelsens förslag till vinstdisposition.",
                  "The Annual General Meeting decided to disapprove the profit allocation proposed by the Board of Directors."},
                 {Kronor("0"), "Årsstämman beslöt att godkänna styrelsens förslag till vinstdisposition.",
                  "Årsstämman beslöt att inte godkänna styrelsens förslag till vinstdisposition.",
                  "The Annual General Meeting decided to disapprove the profit allocation proposed by the Board of Directors."},
                 {Kronor("-0,01"), "Årsstämman beslöt att godkänna styrelsens förslag till behandling av ansamlad förlust.",
                  "Årsstämman beslöt att inte godkänna styrelsens förslag till behandling av ansamlad förlust.",
                  "The Annual General Meeting decided to disapprove the loss allocation proposed by the Board of Directors."},
                 {CNum2::Invalid(), "", "", ""}};
    TestBooks books;
    for (const auto& [amount, approved, disapproved, english] : cases) {
        // All rows run through the same checks, so a failure needs the amount to show which row it
        // came from.
        SCOPED_TRACE(amount.ToText().toStdString());
        Answers answers;
        answers.amount = amount;
        const CFaststellseData data(books, answers);
        EXPECT_EQ(data.GetFieldText(approve, Language::Swedish), QString::fromUtf8(approved));
        EXPECT_EQ(data.GetFieldText(disapprove, Language::Swedish), QString::fromUtf8(disapproved));
        EXPECT_EQ(data.GetFieldText(disapprove, Language::English), QString::fromUtf8(english));
    }
    // Built without a helper, the certificate has no amount to go by and must read like the row
    // for 0. This is also the check of the English approval text, which the table has no column
    // for.
    EXPECT_EQ(CFaststellseData(books).GetFieldText(approve, Language::English),
              u"The Annual General Meeting decided to approve the profit allocation proposed by the Board of Directors."_s)
        << "nothing filled in counts as zero";
}

TEST(AdoptionCertificate, NamesTheSignerAndTheRoleOrNothingWithoutOne)
{
    TestBooks books;
    Answers answers;
    answers.incomeStatement = false;
    CStyrelseKontakt member;
    member.firstName = u"Anna"_s;
    member.lastName = u"Ek"_s;
    member.email = u"anna@example.invalid"_s;
    member.role = BoardRole::Deputy;
    books.company.Board.Add(member);
    // Builds the data anew on each call, so changes made to the board between calls show up in the
    // result. Joining with a bar keeps empty fields visible.
    const auto fields = [&](Language language) {
        const CFaststellseData data(books, answers);
        QStringList texts;
        // The second name is written in lower case on purpose of the check: it must find its field
        // just as the mixed-case names do.
        for (const QStringView name :
             {u"UnderskriftFaststallelseintygForetradareTilltalsnamn", u"underskriftfaststallelseintygforetradareefternamn",
              u"UnderskriftFaststallelseintygForetradareForetradarroll", u"XXXEpostXXX", u"Arsstamma"})
            texts << data.GetFieldText(name, language);
        return texts.join(u'|');
    };
    // Anna is on the board but not yet marked as signer, so the four signer fields are empty and
    // leave four bars before the date, which does not depend on a signer.
    EXPECT_EQ(fields(Language::Swedish), u"||||2026-05-20"_s);
    // With incomeStatement false, the statement names the balance sheet alone.
    EXPECT_EQ(CFaststellseData(books, answers).GetFieldText(u"FaststallelseResultatBalansrakning", Language::Swedish),
              u"Jag intygar att balansräkningen har fastställts på årsstämma"_s);

    books.company.Board.GetAt(0)->SetFlag(BoardTask::CertificateSigner);
    EXPECT_EQ(fields(Language::Swedish), u"Anna|Ek|Styrelsesuppleant|anna@example.invalid|2026-05-20"_s);
    EXPECT_EQ(fields(Language::English), u"Anna|Ek|Deputy director|anna@example.invalid|2026-05-20"_s);
    // The signer flag set earlier still holds, as the name remains. The managing director task now
    // decides the title, although the role is still Deputy.
    books.company.Board.GetAt(0)->SetFlag(BoardTask::ManagingDirector);
    EXPECT_EQ(fields(Language::English), u"Anna|Ek|Managing Director|anna@example.invalid|2026-05-20"_s);
    // An unknown field name gives a visible marker, unlike a known field without a value, which
    // gives an empty text.
    EXPECT_EQ(CFaststellseData(books, answers).GetFieldText(u"Okänt", Language::Swedish), u"####"_s);
}

} // namespace

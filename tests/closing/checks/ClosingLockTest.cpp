/*
 * Exercises locking and unlocking of a closing through the page object, against an example closing
 * whose state the tests read back directly. Answers to dialogs are scripted before the call that
 * triggers them, and the texts shown are compared afterwards. Pages hold options given at
 * construction, while the lock state lives in the shared closing data and so outlasts any single
 * page.
 */
#include "closing/checks/ClosingLock.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "support/ScriptedUser.h"

using namespace Qt::StringLiterals;

namespace {

class Locking : public testing::Test {
protected:
    Locking()
    {
        // This signature is the "EE" expected in lock texts such as "Låst av: EE 2026-03-16".
        data.books.startData.Signatur = u"EE"_s;
        data.books.accounts.FindAccount(6072)->BASKONTO = 0; // one error for the closing check to find
    }

    ExampleClosing data;
    CBaseBokfData& closing = data.books.closing;
};

} // namespace

TEST_F(Locking, AsksWhatTheClosingCheckFoundBeforeItLocks)
{
    const CheckCounts counts = CountClosingCheckResults(data);
    // Stops the test at once if the seeded error was not counted, since the question expected
    // below reports findings.
    ASSERT_GE(counts.errors, 1);
    const QString question = "Vallkorskontrollen innehåller " + counts.Text() + ".\r\n\r\nVill du ändå låsa?";
    const struct {
        const char* answer;
        ClosingLock::Outcome outcome;
        QString status;
    } cases[] = {{"Nej", ClosingLock::Outcome::Declined, ""},
                 {"Gå till vallkorskontrollen ...", ClosingLock::Outcome::GoToClosingCheck, ""},
                 {"Ja", ClosingLock::Outcome::Locked, "Låst av: EE 2026-03-16"}};
    // The closing is shared by the rounds and nothing unlocks it between them, so "Ja" has to come
    // last: after it, the unlocked state expected for the other two answers could not hold.
    for (const auto& [answer, outcome, status] : cases) {
        ClosingLock page(data, {});
        User().Answer(QString::fromUtf8(answer));
        EXPECT_EQ(page.SetClosingLocked(true), outcome) << answer;
        EXPECT_EQ(User().LastText(), question);
        EXPECT_EQ(page.GetClosingLockText(), status) << answer;
        EXPECT_EQ(closing.IsLocked(LockScope::Closing), outcome == ClosingLock::Outcome::Locked);
    }
}

TEST_F(Locking, LocksWithoutAskingWhenTheSettingIsOff)
{
    ClosingLock page(data, {.checkBeforeLock = false});
    EXPECT_EQ(page.SetClosingLocked(true), ClosingLock::Outcome::Locked);
    EXPECT_EQ(User().Texts(), QStringList());
    EXPECT_TRUE(closing.IsModified());
}

TEST_F(Locking, KeepsTheAnnualReportFromBeingLockedAlone)
{
    ClosingLock page(data, {});
    EXPECT_EQ(page.SetAnnualReportLocked(true), ClosingLock::Outcome::Declined); // the question is cancelled
    // A declined question must leave both locks open, not just the one asked for.
    EXPECT_FALSE(closing.IsLocked(LockScope::Closing) || closing.IsLocked(LockScope::AnnualReport));

    User().Answer(u"Ja");
    EXPECT_EQ(page.SetAnnualReportLocked(true), ClosingLock::Outcome::Locked);
    EXPECT_EQ(page.GetClosingLockText(), "Låst av: EE 2026-03-16");
    EXPECT_EQ(page.GetAnnualReportLockText(), "Låst av: EE 2026-03-16");

    // Unlocking the closing also releases the annual report and clears the closing's stamp, so no
    // old signature remains.
    page.SetClosingLocked(false);
    EXPECT_FALSE(closing.IsLocked(LockScope::AnnualReport));
    EXPECT_EQ(page.GetAnnualReportLockText(), "");
    EXPECT_TRUE(closing.eventStamps.closingLocked.who.isEmpty());

    // Sets the field directly, bypassing the page's setter, which leaves the report locked over an
    // open closing. Saving must restore the rule by locking the closing too.
    closing.annualReportLocked.SetValue(1);
    EXPECT_TRUE(page.SavePageData());
    EXPECT_TRUE(closing.IsLocked(LockScope::Closing));
}

TEST_F(Locking, OffersOnlyTheExportsThatThereAre)
{
    ClosingLock page(data, {});
    EXPECT_FALSE(ClosingLock::IsExportAvailable(FinishedExport::Send));
    for (const FinishedExport kind : {FinishedExport::OrderToSie, FinishedExport::TaxGroupAnalysis, FinishedExport::AuditBasis})
        EXPECT_TRUE(ClosingLock::IsExportAvailable(kind));
    closing.eventStamps.transactionsExportedToSie.who = u"EE"_s;
    closing.eventStamps.transactionsExportedToSie.when = u"2026-03-01"_s;
    EXPECT_EQ(page.GetExportText(FinishedExport::OrderToSie), "Exporterad av: EE 2026-03-01");
    // Only the signature is set here, without a date, and the text stays empty; the SIE export
    // above has both and gets a text.
    closing.eventStamps.auditBasisExported.who = u"EE"_s;
    EXPECT_EQ(page.GetExportText(FinishedExport::AuditBasis), "");
    EXPECT_FALSE(page.ShowsBureauStatus());
}

TEST_F(Locking, CannotReportTheClosingFinishedWithoutTheBureauProduct)
{
    data.books.startData.startMode = StartMode::Bureau;
    data.books.startData.Produktnamn = u"Kelvo Kontorsnav"_s;
    closing.closingKind = ClosingKind::Annual;
    ClosingLock page(data, {.checkBeforeLock = false});
    User().Answer(u"Ja");
    EXPECT_EQ(page.SetClosingLocked(true), ClosingLock::Outcome::Locked);
    // Order matters: the question comes first, then the failure message. The failed status change
    // does not undo the lock.
    EXPECT_EQ(User().Texts(), (QStringList{"Vill du ändra vallkorstatus i Kelvo Kontorsnav till \"Färdigställd\"?",
                                           "Vallkorsstatus kunde inte ändras: Kelvo Kontorsnav är inte installerat."}));

    // "Visa aktivitet" leads to the client's activity in the bureau product, and the closing is locked all the same.
    closing.closingLocked.SetValue(0);
    int shown = 0;
    // The callback is an option passed at construction, hence a second page. It captures the
    // counter by reference, so the counter is declared first and outlives the page.
    ClosingLock showing(data, {.checkBeforeLock = false, .showBureauActivity = [&shown] { ++shown; }});
    User().Answer(u"Visa aktivitet");
    EXPECT_EQ(showing.SetClosingLocked(true), ClosingLock::Outcome::Locked);
    EXPECT_EQ(shown, 1);
}

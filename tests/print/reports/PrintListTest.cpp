/*
 * Saves print lists to files, reads them back and checks both the exact text written and the
 * values that return, first on the list itself and then through the save and open dialogs. The
 * dialog tests queue the user's file choices and answers before each call, since the call uses
 * them up while it runs. File errors are provoked with a hook that stays in force until it is
 * replaced, so a test that sets one clears it again before it needs working files.
 */
#include "print/reports/PrintList.h"
#include "Util/PUtil/values/Num.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/fixtures/TestBooks.h"
#include "print/reports/PrintListFiles.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"
#include "support/TestRun.h"

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using testing::StartsWith;

namespace {

// Every option of every record, as a file keeps it or not.
QList<int> Snapshot(const CPrintList& list)
{
    // Each kind adds its Vald flag and then its options in row order, so two snapshots can be
    // compared position by position. An empty option becomes -99 to keep it apart from a stored 0:
    // a chosen record holding empty and 3 gives 1, -99, 3.
    QList<int> values;
    for (const PrintKindRow& row : PrintKindRows()) {
        const CPrintInfoData& record = list.Get(row.kind);
        values << (record.Vald ? 1 : 0);
        for (size_t i = 0; i < row.options.size(); ++i)
            values << (record[int(i)].IsEmpty() ? -99 : record[int(i)].GetValue());
    }
    return values;
}

QString Key(const QString& text, const QString& element, const QString& key)
{
    // The search for the key starts at the first such element but does not stop at its end, so a
    // key the element lacks would be taken from a later one. For "<MedKonton>0</MedKonton>" the
    // value starts 9 + 2 characters after the tag does, and the same 11 come off the length,
    // leaving "0".
    const qsizetype start = text.indexOf("<" + element + ">");
    const qsizetype at = text.indexOf("<" + key + ">", start);
    return text.mid(at + key.size() + 2, text.indexOf("</" + key + ">", at) - at - key.size() - 2);
}

} // namespace

TEST(PrintList, ComesBackFromItsFileAsItWasSaved)
{
    TempFolder folder;
    CPrintList saved;
    for (const PrintKindRow& row : PrintKindRows()) {
        CPrintInfoData& record = saved.Get(row.kind);
        record.Vald = true;
        // Options without a key are not kept in a file and stay as they are. Numbers get 1 to 3 by
        // position, so option 4 gets 1 + 4 % 3 = 2. Flags get the opposite of their default, so
        // one that was lost and fell back to its default would show.
        for (size_t i = 0; i < row.options.size(); ++i)
            if (!row.options[i].key.isEmpty())
                record[int(i)] = row.options[i].reading == KeyReading::Number ? 1 + int(i) % 3 : 1 - row.options[i].defaultValue;
    }
    // Set after the loop, which would otherwise overwrite both values. The two annual reports
    // share one element name in the file, so they need different Vald values to reveal a mix-up.
    saved.appendices[CBilagePrintInfoData::Selection] = CBilagePrintInfoData::AllAppendices;
    saved.annualReportEnglish.Vald = false;
    const QString path = folder.Path(u"Utskriftslista.rpt");
    ASSERT_TRUE(saved.Write(path));

    CPrintList read;
    // The document choices are not part of the snapshot. One starts unchosen, so the last check
    // holds only if reading sets it through the pointer.
    std::vector<DocumentChoice> documents{{nullptr, false}, {nullptr, true}};
    read.annualReport.documentSelection = &documents;
    ASSERT_TRUE(read.Read(path));
    EXPECT_EQ(Snapshot(read), Snapshot(saved));
    EXPECT_TRUE(read.annualReport.Vald);
    EXPECT_FALSE(read.annualReportEnglish.Vald);
    EXPECT_TRUE(documents[0].chosen && documents[1].chosen) << "a list from a file prints whole annual reports";
}

TEST(PrintList, WritesOneElementPerKindInTheFileOrder)
{
    CPrintList list;
    list.accountSummary.Vald = true;
    // Differs from the default of 1, so the "0" found below must come from this record.
    list.reports[CRapportPrintInfoData::WithAccounts] = 0;
    list.appendices[CBilagePrintInfoData::Selection] = CBilagePrintInfoData::Current;
    const QString text = list.WriteText();
    EXPECT_THAT(text.toStdString(), StartsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Utskriftslista savedBy='Kelvo Vallkor' "
                                               "Version='2026.1  "));
    EXPECT_TRUE(text.contains("savedOn='2026-03-16'>\r\n<Konto>\r\n<Vald>1</Vald>\r\n<BaraAnvanda>0</BaraAnvanda>\r\n"));
    const QStringList lines = text.split("\r\n");
    // An element starts on the line after a closing tag or after the XML declaration. Key lines
    // such as "<Vald>1</Vald>" begin with an opening tag and trigger nothing. A line break after
    // the last closing tag would add an empty entry and fail the comparison.
    QStringList order;
    for (int i = 1; i < lines.size(); ++i)
        if (lines[i - 1].startsWith("</") || lines[i - 1].startsWith("<?"))
            order << lines[i];
    EXPECT_EQ(order, (QStringList{"<Konto>", "<Verifikationslista>", "<KontrollBalansrakning>", "<Transaktioner>", "<Huvudbok>",
                                  "<Rapport>", "<RapportEng>", "<Bilage>", "<ArsRedovisning>", "<ArsRedovisning>", "<Atgarder>",
                                  "<AtgarderAR>", "<KopplingsTabell>", "<Kontroll>", "</Utskriftslista>"}));
    EXPECT_EQ(Key(text, "Rapport", "MedKonton"), "0");
    EXPECT_EQ(Key(text, "Bilage", "BlkUrval"), "2") << "a file cannot name the current appendix";
    EXPECT_TRUE(text.contains("<Transaktioner>\r\n<Vald>0</Vald>\r\n<EnPerSida>0</EnPerSida>\r\n<Urval>0</Urval>\r\n</Transaktioner>"));
}

TEST(PrintList, ReadsKeysAsFlagsOrNumbersAndMissingOnesAsDefaults)
{
    TempFolder folder;
    const QString path = folder.Write(u"a.rpt", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><Utskriftslista>"
                                                "<Rapport><Vald>yes</Vald><ResultatR>3 st</ResultatR><BalansR>2</BalansR></Rapport>"
                                                "<Transaktioner><Vald>1</Vald><Urval>2</Urval></Transaktioner>"
                                                "<ArsRedovisning><Vald>0</Vald></ArsRedovisning>"
                                                "<ArsRedovisning><Vald>1</Vald></ArsRedovisning></Utskriftslista>");
    CPrintList list;
    // Both values are set before reading so that leftovers would be noticed. The external range
    // has no key in the file and must come back empty.
    list.closingTransactions[CBokForPrintInfoData::ExternalFrom] = 5;
    list.generalLedger.Vald = true;
    ASSERT_TRUE(list.Read(path));
    EXPECT_FALSE(list.reports.Vald);
    // A number is taken from the leading digits, so "3 st" gives 3.
    EXPECT_EQ(list.reports.Value(CRapportPrintInfoData::IncomeReport), 3);
    EXPECT_EQ(list.reports.Value(CRapportPrintInfoData::BalanceReport), 0) << "a flag is only the text 1";
    EXPECT_EQ(list.reports.Value(CRapportPrintInfoData::WithAccounts), 1);
    EXPECT_EQ(list.closingTransactions.Value(CBokForPrintInfoData::Selection), CBokForPrintInfoData::External);
    EXPECT_TRUE(list.closingTransactions[CBokForPrintInfoData::ExternalFrom].IsEmpty());
    EXPECT_FALSE(list.generalLedger.Vald) << "reading starts from the defaults";
    // Elements with the same name are told apart by order: the first is the annual report, the
    // second the English one.
    EXPECT_FALSE(list.annualReport.Vald);
    EXPECT_TRUE(list.annualReportEnglish.Vald);
}

TEST(PrintList, CountsAKindAsChosenOnlyWithSomethingToPrint)
{
    CPrintList list;
    EXPECT_FALSE(list.IsAnythingChosen());
    list.reports.Vald = true;
    // Accounts and budget only shape a report; without a report such as the income statement there
    // is nothing to print.
    list.reports[CRapportPrintInfoData::WithAccounts] = 1;
    list.reports[CRapportPrintInfoData::WithBudget] = 1;
    EXPECT_FALSE(list.IsAnythingChosen());
    list.reports[CRapportPrintInfoData::IncomeReport] = 3;
    EXPECT_TRUE(list.IsAnythingChosen());
    list.Reset();
    list.annualReport.Vald = true;
    EXPECT_FALSE(list.IsAnythingChosen()) << "there is no annual report";
    std::vector<DocumentChoice> documents{{nullptr, false}};
    list.annualReport.documentSelection = &documents;
    EXPECT_FALSE(list.IsAnythingChosen());
    // The record points to the vector itself, so a document added later counts without setting the
    // pointer again.
    documents.push_back({nullptr, true});
    EXPECT_TRUE(list.IsAnythingChosen());
    list.Reset();
    list.voucherList.Vald = true;
    EXPECT_TRUE(list.IsAnythingChosen());
}

TEST(PrintList, LeavesAnUnreadableFileAndAFailedWriteWithoutChanges)
{
    TempFolder folder;
    CPrintList list;
    list.generalLedger.Vald = true;
    // The first text breaks off before its closing tags; the second is well formed but has the
    // wrong root element. Neither may reset the list or leave part of its content in it.
    for (const QByteArray& text : {QByteArray("<Utskriftslista><Konto>"), QByteArray("<Rapport><Konto><Vald>1</Vald></Konto></Rapport>")}) {
        EXPECT_FALSE(list.Read(folder.Write(u"trasig.rpt", text))) << text.toStdString();
        EXPECT_TRUE(list.generalLedger.Vald) << text.toStdString();
        EXPECT_FALSE(list.accountSummary.Vald) << text.toStdString();
    }

    const QString kept = folder.Write(u"gammal.rpt", "gammal");
    // Returning true makes that step fail. Keep the checks before the hook is cleared as EXPECT: a
    // failing ASSERT would leave the test with the hook still set.
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Write; });
    EXPECT_FALSE(list.Write(kept));
    SetFileFaultHook({});
    EXPECT_EQ(folder.Read(u"gammal.rpt"), "gammal");
}

TEST(PrintListFiles, KeepTheSignatureToOneFolderName)
{
    TestBooks books;
    books.startData.startMode = StartMode::Bureau;
    books.startData.Signatur = u"..\\a/b.."_s;
    EXPECT_TRUE(PrintListFolder(books, PrintListOwner::Own).endsWith("/Vallkor/ab/"));
    // Nothing of this signature remains, so the path ends at the parent folder without an empty
    // part.
    books.startData.Signatur = u"../.."_s;
    EXPECT_TRUE(PrintListFolder(books, PrintListOwner::Own).endsWith("/Vallkor/"));
    EXPECT_TRUE(PrintListFolder(books, PrintListOwner::Common).endsWith("/Vallkor/Gemensam/"));
}

TEST(PrintListFiles, SayWhenAListCouldNotBeSavedOrRead)
{
    TestBooks books;
    TempFolder folder;
    CPrintList list;
    list.generalLedger.Vald = true;
    const QString path = folder.Path(u"Utskriftslista.rpt");
    SetFileFaultHook([](FileStep step, const QString&) { return step == FileStep::Open; });
    User().Pick(path).Answer(u"OK");
    EXPECT_EQ(SavePrintList(list, books), std::nullopt);
    SetFileFaultHook({});
    EXPECT_EQ(User().Texts(), QStringList{"Utskriftslistan kunde inte sparas i filen '" + path + "'."});

    User().Pick(path).Answer(u"OK");
    EXPECT_EQ(SavePrintList(list, books), "Utskriftslista.rpt");
    EXPECT_EQ(User().LastText(), "Utskriftslistan är sparad");

    const QString broken = folder.Write(u"trasig.rpt", "inte xml");
    // Emptied so that the ledger flag checked at the end can only come from the saved file.
    list.Reset();
    User().Pick(broken).Answer(u"OK");
    EXPECT_EQ(OpenPrintList(list, books), std::nullopt);
    EXPECT_THAT(User().LastText().toStdString(), testing::HasSubstr("kunde inte läsas"));
    // No answer is queued here, because a successful opening shows no message to confirm, unlike a
    // successful save.
    User().Pick(path);
    EXPECT_EQ(OpenPrintList(list, books), "Utskriftslista.rpt");
    EXPECT_TRUE(list.generalLedger.Vald);
}

TEST(PrintListFiles, RefuseToSaveWhatAFileCannotKeep)
{
    TestBooks books;
    CPrintList list;
    list.generalLedger.Vald = list.appendices.Vald = true;
    // A lower limit alone is enough to count as a range.
    list.generalLedger[CHuvudBokPrintInfoData::AccountFrom] = 3000;
    list.appendices[CBilagePrintInfoData::Selection] = CBilagePrintInfoData::Chosen;
    // No file choice is queued, since the refusal comes before the user is asked for a file. Both
    // obstacles are gathered in one message.
    User().Answer(u"OK");
    EXPECT_EQ(SavePrintList(list, books), std::nullopt);
    EXPECT_EQ(User().LastText(),
              "Du har valt inställningen\n\nintervall på 'Huvudbok'\n\n'Utvalda bilagor' på 'Bilagor'\n\nNär du sparar en "
              "utskriftslista är den här inställningen inte möjlig. Gör om urvalet och välj att spara igen.");

    // Reading a list chooses every document, so a partial choice could not be restored. The ledger
    // and appendix settings are still in place, which shows that this check comes first.
    std::vector<DocumentChoice> documents{{nullptr, true}, {nullptr, false}};
    list.annualReport.documentSelection = &documents;
    list.annualReport.Vald = true;
    User().Answer(u"OK");
    EXPECT_EQ(SavePrintList(list, books), std::nullopt);
    EXPECT_TRUE(User().LastText().startsWith("Det går endast att spara en utskriftslista för årsredovisningen")) << "before any other";
    EXPECT_TRUE(User().fileRequests.empty());
}

/*
 * Checks how the control balance data of a closing is written to its file and read back. The
 * fixture joins a set of books, a data object built on their closing and a temporary folder, so
 * what a test sets on the closing is seen by the next call on the data. The tests write through
 * one object and mostly read through a second, so that nothing passes except what the file holds.
 */
#include "Util/Platform/CodePage.h"
#include "closing/model/fixtures/TestBooks.h"
#include "closing/store/KontrollBalansData.h"
#include "support/TestFiles.h"

using namespace Qt::StringLiterals;

namespace {

class ControlBalance : public testing::Test {
protected:
    TestBooks books;
    // Built from the closing in the books, so the books must be declared before it.
    CKontrollBalansData data{books.closing};
    TempFolder folder;
    const QString path = folder.Path(u"Kb.bin");
};

} // namespace

TEST_F(ControlBalance, WritesItsRecordsAndReadsThemBack)
{
    data.date = CPDate(2026, 3, 31);
    data.SetControlBalanceNoteNumber(41, "2");
    // An amount with öre shows the rounding: -2.50 is written as -3 and comes back as -3.
    data.SetControlBalanceAdjustment(41, -2.50_kr);
    // The third note is wholly empty and gets no record, while the fourth, with only a heading,
    // keeps its place.
    data.notes = {{"1", "Om \"värdet\"", "Ett\r\n\r\nTvå"}, {"2", "", "Text"}, {}, {"", "Rubrik", ""}};
    data.boardSignatories = {{"", "Ordförande"}, {"Eva Ek", ""}};
    data.place = u"Umeå";
    data.statement = u"Ja\r\nNej";
    data.firmName = u"Byrån AB";
    ASSERT_TRUE(data.WriteControlBalanceData(path));
    // Line breaks inside a text are written as a backslash and an n, so each record stays on one
    // line. The empty last element shows that the file ends with a line break after its end
    // record.
    EXPECT_EQ(DecodeText(ReadTestFile(path)).split("\r\n"),
              (QStringList{"#VERSION 0", "#KBDATUM 2026-03-31", "#NOTNR 41 2", "#JUSTERINGAR 41 -3",
                           R"(#NOTTEXT 1 "Om \"värdet\"" Ett\n\nTvå)", R"(#NOTTEXT 2 " " Text)", R"(#NOTTEXT "" Rubrik )",
                           R"(#UNDERSKRIFTERSTYRELSE "" Ordförande)", R"(#UNDERSKRIFTERSTYRELSE "Eva Ek" )", "#UNDERSKRIFTDATUM ",
                           "#UNDERSKRIFTORT Umeå", R"(#YTTRANDE Ja\nNej)", R"(#BYRÅNAMN "Byrån AB")", "#FILSLUT", ""}));

    CKontrollBalansData read(books.closing);
    read.ReadControlBalanceData(path);
    // The empty note was never written, so it must go from the expected list before the two are
    // compared.
    data.notes.removeAll(CNot());
    EXPECT_TRUE(read.notes == data.notes);
    EXPECT_TRUE(read.boardSignatories == data.boardSignatories);
    EXPECT_EQ(read.date.ToString(), "2026-03-31");
    EXPECT_TRUE(read.signatureDate.IsEmpty());
    EXPECT_EQ(read.GetControlBalanceAdjustment(41), CNum2(-3));
    EXPECT_FALSE(read.GetControlBalanceAdjustment(42));
    EXPECT_EQ(read.GetControlBalanceNoteNumber(41) + read.place + read.statement + read.firmName, "2UmeåJa\r\nNejByrån AB");
}

TEST_F(ControlBalance, HasDefaultNotesUnlessItsFileIsMissing)
{
    data.ReadControlBalanceData(path);
    EXPECT_TRUE(data.notes.isEmpty());
    ASSERT_TRUE(data.WriteControlBalanceData(path));
    // Set after the file is written, so the K3 text below can only come from the reading.
    books.closing.framework = RuleSet::K3;
    data.ReadControlBalanceData(path);
    // The file exists but holds no note records, and that is what brings in the defaults.
    ASSERT_EQ(data.notes.size(), 15);
    EXPECT_TRUE(data.notes.first().text.contains("BFNAR 2012:1 (K3)"));
    EXPECT_EQ(data.notes.last().number, "15");
}

// The first note names the rules that the ordinary accounts follow, and the document they are made in: the one that the report's kind
// says, or before it is chosen an årsbokslut under BFNAR 2017:3.
TEST_F(ControlBalance, NamesTheRulesAndTheDocumentOfTheOrdinaryAccounts)
{
    const QString annualReport = u"i den senast upprättade årsredovisningen."_s,
                  annualAccounts = u"i det senast upprättade årsbokslutet."_s;
    const struct {
        RuleSet rules;
        ReportKind kind;
        QString framework, document;
    } cases[] = {
        {RuleSet::K2AnnualAccounts, ReportKind::NotChosen, u"BFNAR 2017:3"_s, annualAccounts},
        {RuleSet::K2AnnualAccounts, ReportKind::AnnualAccounts, u"BFNAR 2017:3"_s, annualAccounts},
        {RuleSet::K2, ReportKind::NotChosen, u"BFNAR 2016:10 (K2)"_s, annualReport},
        {RuleSet::K2, ReportKind::AnnualAccounts, u"BFNAR 2016:10 (K2)"_s, annualAccounts},
        {RuleSet::K3, ReportKind::AnnualAccounts, u"BFNAR 2012:1 (K3)"_s, annualAccounts},
        {RuleSet::K3, ReportKind::AnnualReport, u"BFNAR 2012:1 (K3)"_s, annualReport},
    };
    for (const auto& [rules, kind, framework, document] : cases) {
        books.closing.framework = rules;
        books.closing.reportKind = kind;
        // Replaces the notes of the previous round; if it added to them, the first note would
        // still be that of the first case.
        data.SetDefaultControlBalanceNotes();
        EXPECT_EQ(data.notes.first().text, "Den ordinarie redovisningen upprättas enligt " + framework +
                                               " och i enlighet med de redovisningsprinciper som anges " + document)
            << int(rules) << int(kind);
    }
}

TEST_F(ControlBalance, KeepsADateThatDidNotReadApartFromAnEmptyOne)
{
    data.signatureDate.SetTextString(u"31 mars");
    // Text that is no date gives a third state, neither a date nor empty.
    ASSERT_FALSE(data.signatureDate.HasDate() || data.signatureDate.IsEmpty());
    ASSERT_TRUE(data.WriteControlBalanceData(path));
    // A lone # marks the unread date, where an empty one leaves nothing after the keyword.
    EXPECT_TRUE(DecodeText(ReadTestFile(path)).split("\r\n").contains("#UNDERSKRIFTDATUM #"));

    CKontrollBalansData read(books.closing);
    EXPECT_TRUE(read.ReadControlBalanceData(path).isEmpty()) << "the record is one of the file's own";
    EXPECT_FALSE(read.signatureDate.HasDate());
    // The state survives the file, though its record holds only the mark and not the text typed.
    EXPECT_FALSE(read.signatureDate.IsEmpty());
    EXPECT_TRUE(read.date.IsEmpty());
}

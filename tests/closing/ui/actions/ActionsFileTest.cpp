/*
 * Writes the closing's three action lists to an XML file, reads such files back and compares the
 * lists as short strings. An appendix action travels with the account intervals of its appendix
 * instead of the appendix number, and the reader finds the appendix again from the accounts, so
 * both directions take an object that answers for the closing at hand. The other tests feed the
 * reader files made by hand: overlong, incomplete, encoded in another way, or with older numbers.
 * The last one reads a file into a closing that already holds some of the actions.
 */
#include "closing/ui/actions/ActionsFile.h"
#include "Util/Platform/CodePage.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/checks/MainAppendixForm.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/ui/actions/AppendixAccounts.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

namespace {

// Appendix 3 serves the bank accounts, appendix 5 the cash.
struct TwoAppendices : IAppendixAccounts {
    // Account 1910 lies in the interval of appendix 3 and yet belongs to appendix 5 in the map
    // below. An action written for appendix 3 therefore comes back for both.
    QString IntervalsOfAppendix(int number) const override { return number == 3 ? "1910..1930" : number == 5 ? "1910" : QString(); }
    std::map<int, int> AppendicesOfAccounts() const override { return {{1910, 5}, {1920, 3}, {1930, 3}}; }
};

// For an appendix action the code is the number of its appendix. The other two lists leave it at
// 0.
CAtgardPost Post(int number, int sortOrder, QStringView text, int code = 0)
{
    CAtgardPost post;
    post.number = number;
    post.sortOrder = sortOrder;
    post.text = CDString(text);
    post.code = code;
    return post;
}

// One string for each post: number, sort order, code and text. The text is filled in last, so a
// percent sign followed by a digit in it is not taken for a placeholder.
QStringList Texts(const ActionList& list)
{
    QStringList texts;
    for (const CAtgardPost& post : list.Posts())
        texts.append(
            QString("%1 %2 %3 %4").arg(post.number.GetValue()).arg(post.sortOrder.GetValue()).arg(post.code.GetValue()).arg(post.text));
    return texts;
}

} // namespace

TEST(ActionsFile, CarriesTheThreeListsAndFindsTheAppendicesByAccount)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    // Emptied first, because the comparisons below name the whole content of each list.
    for (ActionList* list : std::initializer_list<ActionList*>{&books.generalActions, &books.appendixActions, &books.annualReportActions})
        list->RemoveAllPosts();
    books.generalActions.AddPost(Post(10001, 10100, u"Stäm av skattekontot & momsen"));
    books.appendixActions.AddPost(Post(10002, 10200, u"Stäm av banken", 3));
    books.annualReportActions.AddPost(Post(7, 700, u"Läs igenom förvaltningsberättelsen"));
    const TwoAppendices appendices;
    const QByteArray file = WriteActionsFile(books, &appendices);
    // The expected bytes are single-byte text, with Å as \xc5 and ä as \xe4. A hex escape runs on
    // through any hex digits after it; here a "t" or an "r" ends it. Keep that in mind when
    // changing such a literal, and split the string where a letter from a to f would follow.
    EXPECT_TRUE(file.startsWith("<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><\xc5tg\xe4rder savedBy='Kelvo Vallkor'"));
    // The action was added with code 3, and the file holds that appendix's intervals in its place.
    EXPECT_TRUE(file.contains("<KontoIntervall>1910..1930</KontoIntervall>"));
    EXPECT_TRUE(
        file.contains("<\xc5tg\xe4rd>\r\n<Nr>7</Nr>\r\n<SortOrder>700</SortOrder>\r\n<Kontroll>L\xe4s igenom f\xf6rvaltningsber\xe4ttelsen"
                      "</Kontroll>\r\n<RadNr>0</RadNr>\r\n</\xc5tg\xe4rd>\r\n"))
        << "one element a line";
    EXPECT_FALSE(file.contains("\r\n\r\n"));
    EXPECT_TRUE(file.contains("momsen"));

    // Emptied again, so what is found after the reading can only have come from the file.
    for (ActionList* list : std::initializer_list<ActionList*>{&books.generalActions, &books.appendixActions, &books.annualReportActions})
        list->RemoveAllPosts();
    ASSERT_TRUE(ReadActionsFile(books, file, &appendices));
    // The ampersand has to survive the trip, which in XML means escaping it on writing and undoing
    // that on reading.
    EXPECT_EQ(Texts(books.generalActions), QStringList{"10001 10100 0 Stäm av skattekontot & momsen"});
    // The interval 1910..1930 covers 1910 in appendix 5 and both 1920 and 1930 in appendix 3. That
    // gives 5 and 3, with a single action for 3 although two of its accounts match.
    EXPECT_EQ(Texts(books.appendixActions), QStringList({"10002 10200 5 Stäm av banken", "10002 10200 3 Stäm av banken"}))
        << "once for each appendix that serves an account of the intervals";
    EXPECT_EQ(Texts(books.annualReportActions), QStringList{"7 700 0 Läs igenom förvaltningsberättelsen"});
}

TEST(ActionsFile, CarriesAnAppendixActionWithItsIntervalsIntoAFreshClosing)
{
    // Declared before the two closings, so it is destroyed after them.
    const MainAppendixForm mainAppendices;
    ExampleClosing source;
    const StatementRow* receivables = source.statements.FindRowForAccount(1510);
    ASSERT_TRUE(receivables);
    // Goes from account 1510 to its statement row and from the row's id to the appendix node. The
    // action thus gets the number that this closing gave the appendix, not one fixed in the test.
    const CBilageNodeInfo* node = source.appendixTree.FindAppendixNodeForTemplateLine(receivables->id);
    ASSERT_TRUE(node);
    source.books.appendixActions.RemoveAllPosts();
    source.books.appendixActions.AddPost(Post(10002, 10200, u"Stäm av kundreskontran", node->appendixNumber));
    // Here the intervals come from a real closing, where the test above uses fixed answers. The
    // reader gets an object of its own, built on the closing that it fills.
    const ClosingAppendixAccounts sourceAccounts(source);
    const QByteArray file = WriteActionsFile(source.books, &sourceAccounts);
    EXPECT_TRUE(file.contains("<KontoIntervall>" + receivables->intervals.toLatin1() + "</KontoIntervall>")) << file.toStdString();

    ExampleClosing fresh;
    fresh.books.appendixActions.RemoveAllPosts();
    const ClosingAppendixAccounts freshAccounts(fresh);
    ASSERT_TRUE(ReadActionsFile(fresh.books, file, &freshAccounts));
    // The expected number is looked up in the receiving closing by account, since the two closings
    // need not number their appendices alike.
    const CBlkData2* target = FindAppendixForAccount(fresh, 1510);
    ASSERT_TRUE(target);
    EXPECT_EQ(Texts(fresh.books.appendixActions),
              QStringList{QString("10002 10200 %1 Stäm av kundreskontran").arg(target->GetAppendixNumber())});
}

// The import once took any length, and every save after it failed.
TEST(ActionsFile, CutsATextTheClosingCannotStoreAndTellsSo)
{
    ExampleClosing closing;
    // The text is "Stäm av", 7 characters, followed by 70 000 x, so 70 007 in all against a limit
    // of 65 535. The action has no sort order, and the file is accepted without one.
    const QByteArray file = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><\xc5tg\xe4rder version='197'>\r\n"
                            "<Generella><\xc5tg\xe4rd><Nr>10001</Nr><Kontroll>St\xe4m av" +
                            QByteArray(70'000, 'x') +
                            "</Kontroll></\xc5tg\xe4rd></Generella>\r\n"
                            "<Bilage></Bilage><AtgarderArsredovisning></AtgarderArsredovisning>\r\n</\xc5tg\xe4rder>\r\n";
    ASSERT_TRUE(ReadActionsFile(closing.books, file, nullptr));
    ASSERT_EQ(closing.books.generalActions.GetCount(), 1);
    // Cut to exactly the limit: the 7 characters of "Stäm av" and 65 528 x.
    EXPECT_EQ(QString(closing.books.generalActions.GetPostAt(0)->text), "Stäm av" + QString(65'535 - 7, u'x'));
    // The message writes the number with a no-break space between the thousands, and quotes the
    // start of the text so that the user can tell which action was cut.
    EXPECT_TRUE(User().LastText().startsWith("En text var längre än de 65\u00A0535 tecken som ett vallkor kan spara och har kortats:\n\n"
                                             "Åtgärd: \"Stäm avxxx"));
    closing.books.closing.SetModified();
    // Saved and opened again, because the length that counts is the one that storage gives back,
    // not the one in memory.
    EXPECT_TRUE(closing.SaveChanges());
    ASSERT_TRUE(closing.Reopen().IsOpened());
    ASSERT_EQ(closing.books.generalActions.GetCount(), 1);
    EXPECT_EQ(QString(closing.books.generalActions.GetPostAt(0)->text).size(), 65'535);
}

TEST(ActionsFile, ARejectedFileChangesNoList)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    books.generalActions.RemoveAllPosts();
    books.generalActions.AddPost(Post(10001, 10100, u"Behålls"));
    // Well-formed, with a usable general action, but without the third section. A reader that
    // filled the lists as it went would have replaced the general actions before it noticed the
    // lack. The second input is not XML at all.
    const QByteArray withoutAnnualReport = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><\xc5tg\xe4rder version='197'>\r\n"
                                           "<Generella><\xc5tg\xe4rd><Nr>1</Nr><Kontroll>Ny</Kontroll></\xc5tg\xe4rd></Generella>\r\n"
                                           "<Bilage></Bilage>\r\n</\xc5tg\xe4rder>\r\n";
    for (const QByteArray& bytes : {withoutAnnualReport, QByteArray("inte xml")})
        EXPECT_FALSE(ReadActionsFile(books, bytes, nullptr));
    EXPECT_EQ(Texts(books.generalActions), QStringList{"10001 10100 0 Behålls"});
}

// The program's own files are in Windows-1252; one saved again in UTF-8 by an editor, with or without a new declaration, was refused.
TEST(ActionsFile, ReadsAFileThatWasSavedAgainInUtf8)
{
    // The dash before "årsvis" does not exist in ISO-8859-1 but does in Windows-1252. The first
    // case therefore also checks that a file declared as ISO-8859-1 is read as Windows-1252.
    const QString document = QString("<?xml version=\"1.0\" encoding=\"%1\" ?><Åtgärder version='197'>\r\n"
                                     "<Generella><Åtgärd><Nr>10001</Nr><SortOrder>10100</SortOrder><Kontroll>Stäm av "
                                     "skattekontot – årsvis</Kontroll></Åtgärd></Generella>\r\n"
                                     "<Bilage></Bilage><AtgarderArsredovisning></AtgarderArsredovisning>\r\n</Åtgärder>\r\n");
    // In the last case the declaration contradicts the bytes. Going by the declaration alone, a
    // reader would turn each Swedish letter into two characters, and the tag names would no longer
    // match.
    const struct {
        QByteArray bytes;
        const char* saved;
    } cases[] = {{EncodeText(document.arg("ISO-8859-1"), CodePage::Windows1252), "by the program"},
                 {document.arg("UTF-8").toUtf8(), "in UTF-8"},
                 {"\xEF\xBB\xBF" + document.arg("UTF-8").toUtf8(), "in UTF-8 with a byte order mark"},
                 {document.arg("ISO-8859-1").toUtf8(), "in UTF-8 under the old declaration"}};
    for (const auto& [bytes, saved] : cases) {
        // A new frame for each case, so a list filled by one case cannot make the next one pass.
        TestFrame frame;
        Books& books = frame.GetBooks();
        ASSERT_TRUE(ReadActionsFile(books, bytes, nullptr)) << saved;
        EXPECT_EQ(Texts(books.generalActions), QStringList{"10001 10100 0 Stäm av skattekontot – årsvis"}) << saved;
    }
}

TEST(ActionsFile, ConvertsTheNumbersOfAnOlderFile)
{
    TestFrame frame;
    Books& books = frame.GetBooks();
    // Version 130, where the other files here say 197. Neither action has a sort order, and the
    // second spells its tags in lower case.
    const QByteArray old = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?><\xc5tg\xe4rder version='130'>\r\n"
                           "<Generella><\xc5tg\xe4rd><Nr>5</Nr><Kontroll>Standard</Kontroll></\xc5tg\xe4rd>"
                           "<\xc5tg\xe4rd><nr>60</nr><kontroll>Egen</kontroll></\xc5tg\xe4rd></Generella>\r\n"
                           "<Bilage></Bilage><AtgarderArsredovisning></AtgarderArsredovisning>\r\n</\xc5tg\xe4rder>\r\n";
    ASSERT_TRUE(ReadActionsFile(books, old, nullptr));
    // Number 5 stays 5 and gets sort order 500, while 60 becomes 10060 with sort order 10600.
    EXPECT_EQ(Texts(books.generalActions), QStringList({"5 500 0 Standard", "10060 10600 0 Egen"}));
}

TEST(ActionsFile, SaysWhenTheFileCannotBeCreated)
{
    TestFrame frame;
    TempFolder folder;
    // The folder "saknas" is never created under the temporary one, so the file cannot be created
    // either.
    const QString path = folder.Path() + "/saknas/Åtgärder.mal";
    // The choice of file is scripted before the export, which asks for it while it runs.
    User().Pick(path);
    ExportActions(frame.GetBooks());
    EXPECT_EQ(User().LastText(), QString("Kan ej skapa '%1'.").arg(path));
}

// A firm's list read into a closing brings the actions' wording; what was done about an action that the closing holds already stays
// with it, where the import emptied the lists and took this year's marks and comments and last year's with them.
TEST(ActionsFile, KeepsWhatWasDoneAboutTheActionsTheClosingHolds)
{
    TestFrame firm;
    Books& source = firm.GetBooks();
    for (ActionList* list :
         std::initializer_list<ActionList*>{&source.generalActions, &source.appendixActions, &source.annualReportActions})
        list->RemoveAllPosts();
    // The same number as the action that the closing holds, with a new wording. The two can be
    // matched by number but not by text.
    source.generalActions.AddPost(Post(5001, 10, u"Kontrollera uppdragsbrevet, ny lydelse"));
    source.generalActions.AddPost(Post(5002, 20, u"Uppdatera kundkännedomen"));
    source.appendixActions.AddPost(Post(10002, 10200, u"Stäm av banken", 3));
    const TwoAppendices appendices;
    const QByteArray file = WriteActionsFile(source, &appendices);

    TestFrame frame;
    Books& books = frame.GetBooks();
    for (ActionList* list : std::initializer_list<ActionList*>{&books.generalActions, &books.appendixActions, &books.annualReportActions})
        list->RemoveAllPosts();
    CAtgardPost done = Post(5001, 10, u"Kontrollera uppdragsbrevet");
    done.done = 1;
    done.date = CPDateEx(2025, 12, 31);
    done.signature = CDString(u"KH");
    done.comment = CDString(u"Brevet från 2023 gäller");
    done.reference = CDString(u"Pärm 1");
    done.previousComment = CDString(u"Nytt brev begärt");
    books.generalActions.AddPost(done);
    // Its number is not in the file. The file's list takes the place of the closing's, so this
    // action is gone after the reading.
    books.generalActions.AddPost(Post(10001, 10100, u"Egen kontroll av kassan"));
    // The file brings this action back for appendix 5 as well as 3. The comment belongs to 3, so
    // number and appendix must both agree before anything is carried over.
    CAtgardPost bank = Post(10002, 10200, u"Stäm av banken", 3);
    bank.comment = CDString(u"Avstämd mot årsbesked");
    books.appendixActions.AddPost(bank);

    ASSERT_TRUE(ReadActionsFile(books, file, &appendices));
    // An assertion that ends the test, since the lines below take posts by position.
    ASSERT_EQ(Texts(books.generalActions),
              QStringList({"5001 10 0 Kontrollera uppdragsbrevet, ny lydelse", "5002 20 0 Uppdatera kundkännedomen"}))
        << "the file's list, in its wording";
    const CAtgardPost& kept = *books.generalActions.GetPostAt(0);
    EXPECT_TRUE(kept.IsDone());
    EXPECT_EQ(kept.date.ToString(DateStyle::FullYear, u'-'), "2025-12-31");
    EXPECT_EQ(QString(kept.signature), "KH");
    EXPECT_EQ(QString(kept.comment), "Brevet från 2023 gäller");
    EXPECT_EQ(QString(kept.reference), "Pärm 1");
    EXPECT_EQ(QString(kept.previousComment), "Nytt brev begärt");
    // Action 5002 was unknown to the closing, so it must arrive without marks from any other
    // action.
    const CAtgardPost& added = *books.generalActions.GetPostAt(1);
    EXPECT_FALSE(added.IsDone());
    EXPECT_TRUE(QString(added.comment).isEmpty());

    ASSERT_EQ(Texts(books.appendixActions), QStringList({"10002 10200 5 Stäm av banken", "10002 10200 3 Stäm av banken"}));
    EXPECT_TRUE(QString(books.appendixActions.GetPostAt(0)->comment).isEmpty()) << "appendix 5 had no such action";
    EXPECT_EQ(QString(books.appendixActions.GetPostAt(1)->comment), "Avstämd mot årsbesked") << "appendix 3's own";
}

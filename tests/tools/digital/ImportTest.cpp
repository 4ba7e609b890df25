// The inline-XBRL fact reader and the import of a filed digital annual report into a closing's report.

#include "DigitalImport.h"
#include "DigitalInputs.h"

#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "common/TemplateLine.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/control/StandardDocuments.h"
#include "report/annual/language/ReportText.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"
#include "support/ScriptedUser.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Hands the markup straight to the scanner, past ReadFile and its choice of encoding, so a case
// can consist of just the fragment that it is about.
CXBRLImport ReadFacts(const QString& text)
{
    CXBRLImport facts;
    facts.ReadText(text);
    return facts;
}

} // namespace

TEST(XBRLFacts, ReadsNumbersAndTextsAsTheFileHasThem)
{
    CXBRLImport facts;
    ASSERT_TRUE(facts.ReadFile(FixturePath(u"annual-report.xhtml")));
    ASSERT_EQ(facts.Numerics().size(), 10);
    const CXBRLNumeric& sales = facts.Numerics()[0];
    // A taxonomy prefix such as se-gen-base: is taken off the name, while a prefix of the file's
    // own, like ext: below, stays. Look-ups therefore use the short name.
    EXPECT_EQ(sales.name, "Nettoomsattning");
    EXPECT_EQ(sales.contextRef, "Period0");
    EXPECT_EQ(sales.unitRef, "SEK");
    EXPECT_EQ(sales.decimals, "INF");
    EXPECT_EQ(sales.scale, "0");
    EXPECT_EQ(sales.format, "ixt:numspacecomma");
    // The blanks between the thousands are still there. The reader keeps the value and its
    // attributes as text, "INF" among them, and leaves it to GetValue to apply sign and scale.
    EXPECT_EQ(sales.value, "1 234 567");

    // A tag and its attributes in capitals, a lower-case context, letters beyond the Swedish ones, and a reference as its character.
    EXPECT_EQ(facts.GetValue(u"AllmantVerksamheten", PeriodKind::Current),
              "Bolaget säljer och reparerar cyklar i Uppsala. Café Crème & Söner AB, Müller och Ærø är kunder.");
    EXPECT_EQ(facts.GetValue(u"Nettoomsattning", PeriodKind::Previous), "987 654");
    // The earlier of two facts wins; the year before last is no year of its own.
    EXPECT_EQ(facts.GetValue(u"Nettoomsattning", PeriodKind::Current), "1 234 567");
    EXPECT_TRUE(facts.HasValue(u"Nettoomsattning"));
    EXPECT_EQ(facts.GetValue(u"BokfortVarde", PeriodKind::Previous), "");
    // A negative fact shows its amount and says so by its sign; the scale is not applied.
    EXPECT_EQ(facts.GetValue(u"BalanseratResultat", PeriodKind::Current), "-150 000");
    EXPECT_EQ(facts.GetValue(u"UndertecknandeOrt", PeriodKind::Any), "Uppsala\r\nSverige\n") << "a line break is a line";
    EXPECT_EQ(facts.GetValue(u"ext:EgetElement", PeriodKind::Any), "behåller prefixet");
    EXPECT_FALSE(facts.HasValue(u"Saknas"));
}

// The numeric facts and the text facts are found by two separate scans of the same text. The cases
// below depend on that: a fault in one kind must not hide facts of the other, and a fact nested in
// another kind is found by its own scan.
TEST(XBRLFacts, MarkupThatEndsAScan)
{
    // An element without its end tag ends the scan of its kind; the other kind is read on.
    const CXBRLImport facts = ReadFacts(u"<ix:nonFraction name=\"A\" contextRef=\"Period0\">1</ix:nonFraction>"
                                        "<ix:nonFraction name=\"B\" contextRef=\"Period0\">2"
                                        "<ix:nonNumeric name='C' contextRef=\"Period0\">text</ix:nonNumeric>"_qs);
    // A is complete. B has no end tag, so the numeric scan stops there with one fact, although C's
    // complete element follows.
    ASSERT_EQ(facts.Numerics().size(), 1);
    EXPECT_EQ(facts.Numerics()[0].value, "1");
    // C is still counted as a fact. Only its name is lost, so a look-up by name would not find it.
    ASSERT_EQ(facts.NonNumerics().size(), 1);
    EXPECT_EQ(facts.NonNumerics()[0].name, "") << "values in single quotes are not read";

    // A nil fact closes its own start tag: it is a fact without a value, and the fact after it keeps its own.
    const CXBRLImport nil = ReadFacts(u"<ix:nonFraction name=\"A\" contextRef=\"Period0\">1</ix:nonFraction>"
                                      "<ix:nonFraction name=\"B\" contextRef=\"Period0\" xsi:nil=\"true\"/>"
                                      "<ix:nonFraction name=\"C\" contextRef=\"Period0\">3</ix:nonFraction><ix:nonNumeric/>"_qs);
    // A, B and C. B's start tag ends in "/>", so the scan must not search on for an end tag: it
    // would find C's and give B the value 3.
    ASSERT_EQ(nil.Numerics().size(), 3);
    EXPECT_EQ(nil.Numerics()[1].contextRef, "Period0");
    EXPECT_EQ(nil.GetValue(u"B", PeriodKind::Current), "");
    EXPECT_EQ(nil.GetValue(u"C", PeriodKind::Current), "3");
    // The bare element counts as a fact though it has neither name nor value, so the count of
    // facts says nothing about how many can be looked up.
    EXPECT_EQ(nil.NonNumerics().size(), 1);

    // A text fact keeps the numeric fact within it, which the numeric scan finds too.
    const CXBRLImport nested = ReadFacts(u"<ix:nonNumeric name=\"se-comp-base:T\" contextRef=\"Balans1\"><p>Se <ix:nonFraction "
                                         "name=\"N\" contextRef=\"Balans1\">5</ix:nonFraction></p></ix:nonNumeric>"_qs);
    // Balans1 is the previous year's closing date and answers to Previous as Period1 does. The
    // paragraph's tags are gone from the text, but those of the inner fact stay, so a text value
    // can still hold markup.
    EXPECT_EQ(nested.GetValue(u"T", PeriodKind::Previous), "Se <ix:nonFraction name=\"N\" contextRef=\"Balans1\">5</ix:nonFraction>");
    EXPECT_EQ(nested.GetValue(u"N", PeriodKind::Previous), "5");
}

TEST(XBRLFacts, ATextIsReadAsTheDocumentDisplaysIt)
{
    // A paragraph's end and a br each become one \r\n, and the line feed between the two
    // paragraphs in the markup adds no second one. References come by name or by number, decimal
    // or hexadecimal: &#197; is Å and &#xF6; is ö. Without its semicolon, with the number 0, or
    // beyond 10FFFF, the last code point of Unicode, it is no reference and is left alone.
    const struct {
        QString inner;
        QString value;
    } cases[] = {
        {u"<p>Första stycket.</p>\n<p>Andra &quot;stycket&quot;.</p>"_s, u"Första stycket.\r\nAndra \"stycket\"."_s},
        {u"Bygg &amp; Montage<br>Gävle<br />Sverige"_s, u"Bygg & Montage\r\nGävle\r\nSverige"_s},
        {u"&#197;ke &#xF6;ver &lt;5&gt; &apos;år&apos;"_s, u"Åke över <5> 'år'"_s},
        // A report written with the names of XHTML, as some programs write their Swedish letters and blanks.
        {u"Styrelsen f&ouml;resl&aring;r att &Aring;rets vinst &auml;ndras &ndash; 1&nbsp;234 kr &euro;"_s,
         u"Styrelsen föreslår att Årets vinst ändras \u2013 1\u00A0234 kr \u20AC"_s},
        {u"&Ouml;vrigt &Auml;r &eacute;n &AElig; &yuml; &szlig;"_s, u"Övrigt Är én Æ ÿ ß"_s},
        // What is no reference stays as written, a name of the wrong case too.
        {u"A &nbsp B &#0; &#x110000; &amp &Nbsp; &aumlx; &xyz;"_s, u"A &nbsp B &#0; &#x110000; &amp &Nbsp; &aumlx; &xyz;"_s},
    };
    for (const auto& [inner, value] : cases)
        EXPECT_EQ(ReadFacts(u"<ix:nonNumeric name=\"T\" contextRef=\"Period0\">"_s + inner + u"</ix:nonNumeric>"_s)
                      .GetValue(u"T", PeriodKind::Current),
                  value)
            << inner;
}

TEST(XBRLFacts, AMissingFileIsTold)
{
    CXBRLImport facts;
    EXPECT_FALSE(facts.ReadFile(FixturePath(u"saknas.xhtml")));
    EXPECT_TRUE(facts.IsEmpty());
    // The reader shows this message itself. The import of a missing file is expected to give one
    // box in all, so a caller must not add another for the same failure.
    EXPECT_TRUE(User().LastText().startsWith(u"Hittar inte filen '")) << User().LastText();
}

TEST(XBRLFacts, AFileThatIsNotUtf8IsReadInTheProgramsCodePage)
{
    const TempFolder folder;
    CXBRLImport facts;
    // The bytes E4 and D6 are ä and Ö in Windows-1252. In UTF-8 each would have to be followed by
    // a continuation byte, and the letters l and r are none, so the file cannot be UTF-8.
    ASSERT_TRUE(facts.ReadFile(folder.Write(
        u"ansi.xhtml", "<ix:nonNumeric name=\"se-gen-base:AllmantVerksamheten\" contextRef=\"Period0\">Bolaget s\xe4ljer cyklar i "
                       "G\xe4vle och \xd6rebro.</ix:nonNumeric>")));
    EXPECT_EQ(facts.GetValue(u"AllmantVerksamheten", PeriodKind::Current), "Bolaget säljer cyklar i Gävle och Örebro.");
}

TEST(XBRLFacts, AFlawInAUtf8FileSpoilsNoOtherLetter)
{
    // One damaged byte, and a file cut inside its last letter: the rest stays the UTF-8 that it is.
    const QByteArray text = "<ix:nonNumeric name=\"se-gen-base:AllmantVerksamheten\" contextRef=\"Period0\">Bolaget s\xc3\xa4ljer cyklar i "
                            "G\xc3\xa4vle och \xc3\x96rebro.</ix:nonNumeric><ix:nonNumeric name=\"se-cd-base:ForetagetsNamn\" "
                            "contextRef=\"Period0\">Fj\xc3\xa4llbris \xff Bygg AB</ix:nonNumeric><p>\xc3";
    const TempFolder folder;
    CXBRLImport facts;
    ASSERT_TRUE(facts.ReadFile(folder.Write(u"skadad.xhtml", text)));
    // Here ä and Ö are valid sequences of two bytes. Had the one bad byte further on sent the
    // whole file to the code page, each letter would have come out as two wrong characters.
    EXPECT_EQ(facts.GetValue(u"AllmantVerksamheten", PeriodKind::Current), "Bolaget säljer cyklar i Gävle och Örebro.");
    // The byte FF occurs nowhere in UTF-8. It alone becomes U+FFFD, and the letters around it are
    // kept, so a later step can still see that this text is damaged.
    EXPECT_EQ(facts.GetValue(u"ForetagetsNamn", PeriodKind::Current), u"Fjällbris \uFFFD Bygg AB"_s);
    // The data ends in C3, the first byte of a two-byte character, inside a paragraph that is
    // never closed. IsCut tells of such an end apart from ReadFile's answer, which is true, and
    // the facts before it stay readable.
    EXPECT_TRUE(facts.IsCut());
}

TEST(XBRLFacts, AnAmountInThousandsIsLookedUpInKronor)
{
    // The scale is a power of ten: "4 830" with scale 3 is 4 830 000, and "1,5" with scale 6 is 1
    // 500 000, grouped in threes again. Zero gets no minus even with the sign set. "47,0" has an
    // empty scale and stays. "12,3456" with scale 3 would be 12 345,6, which is no whole number,
    // so it stays as written too.
    const struct {
        QString value, scale, sign, looked;
    } cases[] = {{u"4 830"_s, u"3"_s, u""_s, u"4 830 000"_s},     {u"290"_s, u"3"_s, u"-"_s, u"-290 000"_s},
                 {u"1,5"_s, u"6"_s, u""_s, u"1 500 000"_s},       {u"0"_s, u"3"_s, u"-"_s, u"0"_s},
                 {u"4 830 000"_s, u"0"_s, u""_s, u"4 830 000"_s}, {u"47,0"_s, u""_s, u""_s, u"47,0"_s},
                 {u"12,3456"_s, u"3"_s, u""_s, u"12,3456"_s}};
    for (const auto& [value, scale, sign, looked] : cases) {
        CXBRLImport facts;
        // The context is spelled period0 here and Period0 in other tests. Both must be found as
        // the current year.
        facts.ReadText(u"<ix:nonFraction name=\"se-gen-base:Nettoomsattning\" contextRef=\"period0\" unitRef=\"SEK\" scale=\"%1\"%2>%3"
                       u"</ix:nonFraction>"_s.arg(scale, sign.isEmpty() ? QString() : u" sign=\"-\""_s, value));
        EXPECT_EQ(facts.GetValue(u"Nettoomsattning", PeriodKind::Current), looked) << value << " scale " << scale;
    }
}

TEST(XBRLFacts, ANulByteEndsTheDocument)
{
    const TempFolder folder;
    static constexpr char text[] = "<ix:nonNumeric name=\"A\" contextRef=\"Period0\">a</ix:nonNumeric>\0"
                                   "<ix:nonNumeric name=\"B\" contextRef=\"Period0\">b</ix:nonNumeric>";
    // The length is given because the array has a NUL in its middle, where a plain C string would
    // end and leave B out of the file. The 1 taken off is the NUL that ends the literal itself.
    const QString path = folder.Write(u"nul.xhtml", QByteArray(text, sizeof(text) - 1));
    CXBRLImport facts;
    ASSERT_TRUE(facts.ReadFile(path));
    // A stands before the NUL and is read. B is a complete fact but stands after it.
    EXPECT_EQ(facts.NonNumerics().size(), 1);
}

namespace {

// A digital K2 closing of the example company with the digital template of the fixtures, and a report of one edited document.
class DigitalImport : public testing::Test {
protected:
    // Saves a closing whose report has one document with a known sentence. A test can then tell a
    // replaced report, where that document is gone, from an untouched one, where the sentence is
    // still there.
    void SetUp() override
    {
        WriteTestFile(AppendPath(UserTemplateFolder(), u"ardokk2digital.mal"), ReadTestFile(inputs.Path(u"ardokk2digital.mal")));
        // The constructor of inputs pointed the tools at its own folder. With that cleared, the
        // template comes from the user's template folder, where the line above has put it.
        SetDigitalInputFolder({});
        closing.books.closing.SetDigitalClosing(true);
        closing.books.closing.SetModified();
        CReportCtrl& report = closing.GetReport();
        ASSERT_TRUE(report.LoadTemplateWithNewData());
        CArSTree documents(report, CArSTree::Ticks::Existing);
        ASSERT_TRUE(documents.MarkChosen(documents.FindRowByDocId(u"VasentligaHandelser")));
        ASSERT_TRUE(documents.CreateMarkedDocuments());
        FindText(u"VasentligaHandelser")->SetSwedishText(u"Bolaget har flyttat."_qs);
        ASSERT_TRUE(closing.SaveChanges());
        // Messages from the preparation go, so a test can count its own boxes from zero.
        User().boxes.clear();
    }

    // Looks the document up on each call instead of keeping a pointer, because the tests reopen
    // the closing between calls. Null when there is no report, or when the report lacks the
    // document.
    CReportRub* FindDocument(QStringView docId) const
    {
        const CReportDoc* doc = closing.GetReport().GetDataDoc();
        return doc ? doc->FindRubricByDocId(docId) : nullptr;
    }
    CRepTabell* FindTable(QStringView docId) const
    {
        CReportRub* rubric = FindDocument(docId);
        return rubric && rubric->GetCurrentAlt() ? rubric->GetCurrentAlt()->GetTable(0) : nullptr;
    }
    CRepText* FindText(QStringView docId) const
    {
        CReportRub* rubric = FindDocument(docId);
        if (!rubric || !rubric->GetCurrentAlt())
            return nullptr;
        // GetText answers null for an item that is not a text, so the loop finds the first text
        // wherever it stands among the items.
        for (int index = 0; index < rubric->GetCurrentAlt()->GetItemCount(); ++index)
            if (CRepText* text = rubric->GetCurrentAlt()->GetText(index))
                return text;
        return nullptr;
    }

    // Members are destroyed in reverse order, so the closing goes first, while the folder of
    // templates still exists. Keep inputs above it.
    const DigitalInputs inputs;
    ExampleClosing closing;
};

} // namespace

TEST_F(DigitalImport, TheReportHoldsTheTextsAndFiguresOfTheFile)
{
    const QString result = ImportDigitalAnnualReport(closing, FixturePath(u"annual-report.xhtml"));
    EXPECT_TRUE(User().boxes.empty()) << User().LastText().toStdString();
    // The front page, the management report's general part, multi-year overview and disposition, the two statements, the notes of
    // the fixed assets and of the holdings, and the signatures; not the abbreviated income statement's note, nor the contents, which
    // a digital report does not offer.
    EXPECT_EQ(result, "Antal skapade dokument i årsredovisningen: 9");

    // The checks that follow are made on the closing as it was opened again, so they cover what
    // the import has saved and not just what it left in memory.
    ASSERT_TRUE(closing.Reopen().IsOpened());
    EXPECT_EQ(FindDocument(u"VasentligaHandelser"), nullptr) << "the old report is replaced";
    EXPECT_EQ(FindDocument(u"NotNettoomsattningForkortadForm"), nullptr);
    EXPECT_NE(FindDocument(u"S0010"), nullptr);
    EXPECT_NE(FindDocument(u"ResultatrakningKostnadsslagsindeladAbstract"), nullptr);

    EXPECT_EQ(FindText(u"AllmantVerksamheten")->text.swedish,
              "Bolaget säljer och reparerar cyklar i Uppsala. Café Crème & Söner AB, Müller och Ærø är kunder.");
    // The reader gives this text with a single line feed at its end, as the first fact test shows.
    // In the report that last break is a full \r\n like the one between the lines.
    EXPECT_EQ(FindText(u"UndertecknandeForetradareRevisionspateckningAbstract")->text.swedish, "Uppsala\r\nSverige\r\n");

    const CRepTabell& overview = *FindTable(u"Flerarsoversikt");
    // The column is the first argument and the row the second. Column 0 has the captions, and
    // columns 1, 2 and 3 the current year, the previous one and the one before that.
    EXPECT_EQ(overview.GetCellText(1, 0), "1 234 567");
    EXPECT_EQ(overview.GetCellText(2, 0), "987 654");
    EXPECT_EQ(overview.GetCellText(3, 0), "800 000") << "the year before last, in its own column";
    EXPECT_EQ(overview.GetCellText(1, 1), "42");
    EXPECT_EQ(overview.GetCellText(1, 2), "2026-03-16");

    const CRepTabell& note = *FindTable(u"NotMateriellaAnlaggningstillgangar");
    EXPECT_EQ(note.GetCellText(1, 1), "200 000") << "an opening balance is last year's closing one";
    // The previous year's opening balance would be the closing balance of the year before last,
    // and without one the cell stays empty. It must not take the current year's opening amount
    // from the cell beside it.
    EXPECT_EQ(note.GetCellText(2, 1), "");
    EXPECT_EQ(note.GetCellText(1, 2), "");
    EXPECT_EQ(note.GetCellText(2, 2), "25 000");
    // A total keeps its code and is computed by the report from the rows above it, so it cannot
    // disagree with them.
    EXPECT_EQ(note.GetCellText(1, 3), "#SUM#");

    // The amount comes with the minus that its sign attribute stands for, as GetValue answers it.
    EXPECT_EQ(FindTable(u"ForslagDispositionAbstract")->GetCellText(1, 0), "-150 000");

    const CRepTabell& holdings = *FindTable(u"InnehavAndelarKoncernforetagTuple");
    EXPECT_EQ(holdings.GetCellText(0, 0), "Åkerö Cykel AB");
    EXPECT_EQ(holdings.GetCellText(1, 0), "Örebro");
    EXPECT_EQ(holdings.GetCellText(2, 0), "50 000");
}

TEST_F(DigitalImport, AFileWithoutFactsChangesNothing)
{
    const TempFolder folder;
    // Files of other kinds: a document, and inline XBRL of another taxonomy; and a filed report cut short, which holds facts.
    const QByteArray filed = ReadTestFile(FixturePath(u"annual-report.xhtml"));
    // Each file goes through the whole import. The one cut at two thirds is the hard case: it has
    // facts that could be imported, and is refused all the same, because a report made from it
    // would lack its last part without saying so.
    for (const QString& path :
         {FixturePath(u"saknas.xhtml"), folder.Write(u"tom.xhtml", ""), folder.Write(u"avbruten.xhtml", filed.left(filed.size() * 2 / 3)),
          folder.Write(u"annan.xhtml", "<html><body><p>Ingen inline-XBRL</p></body></html>"),
          folder.Write(u"rapport.pdf", QByteArray("%PDF-1.4\n%\xe2\xe3\xcf\xd3\n1 0 obj\n<< /Type /Catalog >>\0\0", 44)),
          folder.Write(u"ifrs.xhtml", "<html><body><ix:nonFraction name=\"ifrs-full:Revenue\" contextRef=\"Period0\" unitRef=\"SEK\">1 "
                                      "000</ix:nonFraction></body></html>")}) {
        // Cleared for each file, so that the count of one below means one message per refused
        // file.
        User().boxes.clear();
        EXPECT_EQ(ImportDigitalAnnualReport(closing, path), "") << path;
        EXPECT_EQ(User().Texts().size(), 1) << path;
        // A missing file gets the reader's own message, which does not end with the words that the
        // report is unchanged. The other files must give those words.
        EXPECT_TRUE(User().LastText().endsWith(u"Årsredovisningen är oförändrad.") || User().LastText().startsWith(u"Hittar inte filen"))
            << User().LastText().toStdString();
        // Opened again for each file, so the sentence is looked for in the saved report, and a
        // refusal that had already written something would show.
        ASSERT_TRUE(closing.Reopen().IsOpened());
        ASSERT_NE(FindText(u"VasentligaHandelser"), nullptr) << path;
        EXPECT_EQ(FindText(u"VasentligaHandelser")->text.swedish, "Bolaget har flyttat.");
    }
    // An empty path counts as a cancelled import and has this answer of its own, where a refused
    // file answers an empty string.
    EXPECT_EQ(ImportDigitalAnnualReport(closing, {}), "Import avbröts");
}

TEST_F(DigitalImport, NeedsDigitalSubmissionChosen)
{
    // Paper chosen after the report was built on the digital template: the flag of that template stays set.
    closing.books.closing.digitalSubmission = false;
    // Secures the premise: digitalClosing is still true, so the refusal below can only rest on
    // digitalSubmission. An importer that looked at the first flag alone would go ahead.
    ASSERT_TRUE(closing.books.closing.digitalClosing);
    EXPECT_EQ(ImportDigitalAnnualReport(closing, FixturePath(u"annual-report.xhtml")), "");
    EXPECT_EQ(User().LastText(), "Kräver att digital inläming är vald.");
    EXPECT_NE(FindDocument(u"VasentligaHandelser"), nullptr);
}

namespace {

// A digital closing of the example company, whose report the program's own digital template makes.
class ShippedDigitalTemplate : public testing::Test {
protected:
    void SetUp() override
    {
        // Unlike the fixture above, this one copies nothing into the user's template folder, so
        // the report is made from the program's own template.
        SetDigitalInputFolder({});
        closing.books.closing.SetDigitalClosing(true);
        closing.books.closing.SetModified();
        ASSERT_TRUE(closing.SaveChanges());
        User().boxes.clear();
    }

    // Null when the report lacks the document. Whether a document was made at all is part of what
    // the tests ask, so they check the pointer before they read the table.
    const CRepTabell* FindTable(QStringView docId) const
    {
        const CReportDoc* doc = closing.GetReport().GetDataDoc();
        CReportRub* rubric = doc ? doc->FindRubricByDocId(docId) : nullptr;
        return rubric && rubric->GetCurrentAlt() ? rubric->GetCurrentAlt()->GetTable(0) : nullptr;
    }

    // Imports a filed report that holds these facts, and reads the closing again.
    testing::AssertionResult ImportFacts(const QString& facts)
    {
        // The wrapping has no contexts, no company number and no year-end, so unless a test's
        // facts bring them, nothing in the file can contradict the closing's company or year.
        const QString path =
            folder.Write(u"arsredovisning.xhtml", (QStringLiteral("<html xmlns:ix=\"http://www.xbrl.org/2013/inlineXBRL\"><body>") + facts +
                                                   QStringLiteral("</body></html>"))
                                                      .toUtf8());
        // The number of documents differs from test to test, so only the start of the answer is
        // compared. On a failure the last message box tells the reason in the test's output.
        if (!ImportDigitalAnnualReport(closing, path).startsWith(u"Antal skapade dokument i årsredovisningen: "))
            return testing::AssertionFailure() << User().LastText().toStdString();
        if (!closing.Reopen().IsOpened())
            return testing::AssertionFailure() << "the closing did not open again";
        return testing::AssertionSuccess();
    }

    ExampleClosing closing;
    TempFolder folder;
};

// The text of the cell that names the element, in the row whose first cell begins with the caption.
QString CellText(const CRepTabell& table, QStringView caption, QStringView element)
{
    // The first match in reading order counts. An empty caption matches each row, since every text
    // begins with the empty text; the signatures are looked up that way. The answer for no match
    // is a text of its own, so a missing cell cannot pass for an empty one.
    for (const CRepTabellRad& row : table.Rows())
        if (row.GetCellText(0).startsWith(caption))
            for (const CRepTabellCell& cell : row.Cells())
                if (cell.elementName == element)
                    return cell.text.swedish;
    return QStringLiteral("(ingen cell)");
}

// The text of the row's cell in the column of that year.
QString YearText(const CRepTabell& table, QStringView rowElement, QStringView year)
{
    // The row is found by its element and the column by its year, "Aktuellt" or "Föregående", so a
    // test does not depend on where the template places them. The last return again tells a
    // missing cell from an empty one.
    for (const CRepTabellRad& row : table.Rows())
        if (row.elementName == rowElement)
            for (int column = 0; column < table.GetColumnCount(); ++column)
                if (table.GetColumnYear(column) == year)
                    return row.GetCellText(column);
    return QStringLiteral("(ingen cell)");
}

} // namespace

TEST_F(ShippedDigitalTemplate, TheChangesInEquityTheSignaturesAndNegativeAmountsComeAlong)
{
    // As a filed report has them: a negative amount is shown without its minus and marked by its sign; the changes in equity and
    // the place and date of signing are facts of cells, not of rows.
    ASSERT_TRUE(ImportFacts(QStringLiteral(
        "<ix:nonFraction name=\"se-gen-base:BalanseratResultat\" contextRef=\"Balans1\" unitRef=\"SEK\">3 560 000</ix:nonFraction>"
        "<ix:nonFraction name=\"se-gen-base:ForandringEgetKapitalBalanseratResultatUtdelning\" contextRef=\"Period0\" "
        "unitRef=\"SEK\" sign=\"-\">1 200 000</ix:nonFraction>"
        "<ix:nonFraction name=\"se-gen-base:ForandringEgetKapitalTotaltUtdelning\" contextRef=\"Period0\" unitRef=\"SEK\" "
        "sign=\"-\">1 200 000</ix:nonFraction>"
        "<ix:nonFraction name=\"se-gen-base:BalanseratResultat\" contextRef=\"Balans0\" unitRef=\"SEK\">2 360 000</ix:nonFraction>"
        "<ix:nonFraction name=\"se-gen-base:InventarierVerktygInstallationerForandringAvskrivningarAretsAvskrivningar\" "
        "contextRef=\"Period0\" unitRef=\"SEK\" sign=\"-\">290 000</ix:nonFraction>"
        "<ix:nonFraction name=\"se-gen-base:InventarierVerktygInstallationerForandringAvskrivningarAretsAvskrivningar\" "
        "contextRef=\"Period1\" unitRef=\"SEK\" sign=\"-\">270 000</ix:nonFraction>"
        "<ix:nonNumeric name=\"se-gen-base:UndertecknandeArsredovisningOrt\" contextRef=\"Period0\">Smålandsstenar</ix:nonNumeric>"
        "<ix:nonNumeric name=\"se-gen-base:UndertecknandeArsredovisningDatum\" contextRef=\"Period0\">2026-03-20</ix:nonNumeric>")));

    const CRepTabell* equity = FindTable(u"ForandringEgetKapitalAbstract");
    ASSERT_NE(equity, nullptr) << "the changes in equity are a document of the file";
    // BalanseratResultat is in the file twice, and the context tells the two apart: Balans1 with 3
    // 560 000 is the balance that this year opens with, and Balans0 with 2 360 000 the one that it
    // closes with.
    EXPECT_EQ(CellText(*equity, u"Belopp vid årets ingång", u"BalanseratResultat"), "3 560 000") << "last year's closing balance";
    // The file shows 1 200 000 and marks it with a sign attribute. The cell gets the minus,
    // without which the dividend would be added to the equity.
    EXPECT_EQ(CellText(*equity, u"Utdelning", u"ForandringEgetKapitalBalanseratResultatUtdelning"), "-1 200 000");
    // The report sums the rows and the columns.
    EXPECT_EQ(CellText(*equity, u"Utdelning", u"ForandringEgetKapitalTotaltUtdelning"), "#RADSUM#");
    // The file states the closing balance, 2 360 000, but the cell keeps its code. The sum comes
    // to the same amount: 3 560 000 less the dividend of 1 200 000.
    EXPECT_EQ(CellText(*equity, u"Belopp vid årets utgång", u"BalanseratResultat"), "#SUM#");

    const CRepTabell* note = FindTable(u"NotInventarierVerktygInstallationer");
    ASSERT_NE(note, nullptr);
    const QString depreciation = QStringLiteral("InventarierVerktygInstallationerForandringAvskrivningarAretsAvskrivningar");
    // One element with two facts, Period0 and Period1. Each goes to the column of its year, and
    // each with its own minus.
    EXPECT_EQ(YearText(*note, depreciation, u"Aktuellt"), "-290 000");
    EXPECT_EQ(YearText(*note, depreciation, u"Föregående"), "-270 000");

    const CRepTabell* signatures = FindTable(u"S1880");
    ASSERT_NE(signatures, nullptr) << "the signatures are a document of the file";
    // The empty caption lets any row match, so the cell is found by its element alone.
    EXPECT_EQ(CellText(*signatures, u"", u"UndertecknandeArsredovisningOrt"), "Smålandsstenar");
    EXPECT_EQ(CellText(*signatures, u"", u"UndertecknandeArsredovisningDatum"), "2026-03-20");
}

TEST_F(ShippedDigitalTemplate, AnotherFilingOfTheCompanyChangesNothing)
{
    // It shares the company's name and number with the front page, which every report has.
    ASSERT_TRUE(closing.GetReport().LoadTemplateWithNewData());
    closing.GetReport().GetDataDoc()->SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    // The report is made and saved before the count, so there is something that a wrong import
    // could replace. The same preparation is used in the tests of another company and another
    // year.
    const int documents = closing.GetReport().GetDataDoc()->GetAllRubrics().size();
    const TempFolder folder;
    // The number is the closing's own, so the file is not refused for belonging to another
    // company. What it lacks is a fact that only an annual report would have.
    const QString path = folder.Write(u"annan-inlamning.xhtml",
                                      "<html><body><ix:nonNumeric name=\"se-cd-base:ForetagetsNamn\" contextRef=\"Period0\">Björkängens "
                                      "Cykel AB</ix:nonNumeric><ix:nonNumeric name=\"se-cd-base:Organisationsnummer\" "
                                      "contextRef=\"Period0\">559999-0016</ix:nonNumeric></body></html>");
    EXPECT_EQ(ImportDigitalAnnualReport(closing, path), "");
    EXPECT_TRUE(User().LastText().endsWith(u"innehåller inga uppgifter från en digital årsredovisning. Årsredovisningen är oförändrad."))
        << User().LastText().toStdString();
    ASSERT_TRUE(closing.Reopen().IsOpened());
    ASSERT_NE(closing.GetReport().GetDataDoc(), nullptr);
    EXPECT_EQ(closing.GetReport().GetDataDoc()->GetAllRubrics().size(), documents);
}

TEST_F(ShippedDigitalTemplate, AnotherCompanysReportChangesNothing)
{
    ASSERT_TRUE(closing.GetReport().LoadTemplateWithNewData());
    closing.GetReport().GetDataDoc()->SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    const int documents = closing.GetReport().GetDataDoc()->GetAllRubrics().size();
    const TempFolder folder;
    // Both files have the same text about the business, which is enough for an import. Only the
    // number differs, so it alone decides whether the file is taken. It also serves as the file's
    // name, which keeps the two apart.
    const auto filed = [&](QStringView number) {
        return folder.Write(number.toString() + QStringLiteral(".xhtml"),
                            QStringLiteral("<html><body><ix:nonNumeric name=\"se-cd-base:Organisationsnummer\" contextRef=\"Period0\">%1"
                                           "</ix:nonNumeric><ix:nonNumeric name=\"se-gen-base:AllmantVerksamheten\" "
                                           "contextRef=\"Period0\">Bolaget bygger hus.</ix:nonNumeric></body></html>")
                                .arg(number)
                                .toUtf8());
    };
    EXPECT_EQ(ImportDigitalAnnualReport(closing, filed(u"556677-8808")), "");
    // The message names both numbers, the file's and the closing's, so the user can see which file
    // was chosen by mistake.
    EXPECT_TRUE(User().LastText().contains(u"är årsredovisningen för organisationsnummer 556677-8808 och inte för vallkorets 559999-0016."))
        << User().LastText().toStdString();
    ASSERT_TRUE(closing.Reopen().IsOpened());
    EXPECT_EQ(closing.GetReport().GetDataDoc()->GetAllRubrics().size(), documents);

    // The company's own number, written without its hyphen, is the company's.
    User().boxes.clear();
    // The numbers match by their digits: 5599990016 in the file is 559999-0016 in the closing.
    // This also shows that the refusal above came from the number and not from the form of the
    // file.
    EXPECT_TRUE(ImportDigitalAnnualReport(closing, filed(u"5599990016")).startsWith(u"Antal skapade dokument i årsredovisningen: "))
        << User().LastText().toStdString();
}

TEST_F(ShippedDigitalTemplate, AReportOfAnotherYearChangesNothing)
{
    ASSERT_TRUE(closing.GetReport().LoadTemplateWithNewData());
    closing.GetReport().GetDataDoc()->SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    const int documents = closing.GetReport().GetDataDoc()->GetAllRubrics().size();
    // The year as the register's file states it: in the header's contexts, the current year's first, and on the front page.
    const auto filed = [&](QStringView name, QStringView yearEnd, QStringView frontPageYearEnd) {
        // The year-end stands twice in the header, as the instant of balans0 and as the end of
        // period0. The start is made from its first four characters: 2024-12-31 gives 2024-01-01.
        QString header = QStringLiteral("<ix:header><ix:resources>"
                                        "<xbrli:context id=\"balans0\"><xbrli:period><xbrli:instant>%1</xbrli:instant></xbrli:period>"
                                        "</xbrli:context><xbrli:context id=\"period0\"><xbrli:entity><xbrli:identifier "
                                        "scheme=\"http://www.bolagsverket.se\">5599990016</xbrli:identifier></xbrli:entity><xbrli:period>"
                                        "<xbrli:startDate>%2-01-01</xbrli:startDate><xbrli:endDate>%1</xbrli:endDate></xbrli:period>"
                                        "</xbrli:context></ix:resources></ix:header>")
                             .arg(yearEnd, yearEnd.left(4));
        // With no front page date the fact is left out altogether, so the file states its year in
        // the contexts alone.
        if (!frontPageYearEnd.isEmpty())
            header += QStringLiteral("<ix:nonNumeric name=\"se-cd-base:RakenskapsarSistaDag\" contextRef=\"period0\">%1</ix:nonNumeric>")
                          .arg(frontPageYearEnd);
        return folder.Write(name.toString(), (QStringLiteral("<html><body>") + header +
                                              QStringLiteral("<ix:nonNumeric name=\"se-gen-base:AllmantVerksamheten\" "
                                                             "contextRef=\"period0\">Bolaget säljer cyklar.</ix:nonNumeric></body></html>"))
                                                 .toUtf8());
    };
    // The first file has the wrong year in its contexts only, the second in both places. The third
    // has the right year in its contexts and 2024-12-31 on the front page: one deviating date is
    // enough for a refusal, and the message shows that date.
    const struct {
        QStringView file, yearEnd, frontPage, shownYearEnd;
    } others[] = {{u"forra-aret.xhtml", u"2024-12-31", u"", u"2024-12-31"},
                  {u"nasta-ar.xhtml", u"2026-12-31", u"2026-12-31", u"2026-12-31"},
                  {u"framsidan.xhtml", u"2025-12-31", u"2024-12-31", u"2024-12-31"}};
    for (const auto& other : others) {
        User().boxes.clear();
        EXPECT_EQ(ImportDigitalAnnualReport(closing, filed(other.file, other.yearEnd, other.frontPage)), "") << other.file;
        EXPECT_TRUE(User().LastText().contains(u"är årsredovisningen för räkenskapsåret som slutar "_s + other.shownYearEnd.toString() +
                                               u" och inte för vallkorets, som slutar 2025-12-31. Årsredovisningen är oförändrad."_s))
            << User().LastText().toStdString();
        ASSERT_TRUE(closing.Reopen().IsOpened());
        // The number of documents is compared after each file, since a refusal that came too late
        // would already have replaced the report.
        EXPECT_EQ(closing.GetReport().GetDataDoc()->GetAllRubrics().size(), documents) << other.file;
    }

    User().boxes.clear();
    // The same builder with the closing's own year-end in both places is taken, so the refusals
    // above are due to the year.
    EXPECT_TRUE(ImportDigitalAnnualReport(closing, filed(u"i-ar.xhtml", u"2025-12-31", u"2025-12-31"))
                    .startsWith(u"Antal skapade dokument i årsredovisningen: "))
        << User().LastText().toStdString();
}

TEST_F(ShippedDigitalTemplate, AReportInThousandsGivesItsAmountsInKronor)
{
    // A report in Tkr states each amount in thousands: 290 is 290 000 kr, and a report in kronor or in Tkr holds it so.
    const QString inThousands =
        QStringLiteral("<ix:nonFraction name=\"se-gen-base:InventarierVerktygInstallationerForandringAvskrivningarAretsAvskrivningar\" "
                       "contextRef=\"period0\" unitRef=\"SEK\" decimals=\"-3\" scale=\"3\" sign=\"-\">290</ix:nonFraction>");
    // 290 with scale 3 and a sign is -290 000, and the cell must say so under both units. A cell
    // that held -290 in a closing in Tkr would be a thousandth of the amount. The second pass
    // imports over the report that the first one made.
    for (const AmountUnit unit : {AmountUnit::Kr, AmountUnit::Tkr}) {
        closing.books.closing.amountUnit = unit;
        closing.books.closing.SetModified();
        ASSERT_TRUE(closing.SaveChanges());
        ASSERT_TRUE(ImportFacts(inThousands));
        const CRepTabell* note = FindTable(u"NotInventarierVerktygInstallationer");
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(YearText(*note, u"InventarierVerktygInstallationerForandringAvskrivningarAretsAvskrivningar", u"Aktuellt"), "-290 000");
    }
}

TEST_F(ShippedDigitalTemplate, ATextThatAClosingCannotStoreChangesNothing)
{
    ASSERT_TRUE(closing.GetReport().LoadTemplateWithNewData());
    closing.GetReport().GetDataDoc()->SetModified();
    ASSERT_TRUE(closing.SaveChanges());
    const int documents = closing.GetReport().GetDataDoc()->GetAllRubrics().size();
    // In the first text the byte FF stands in place of a letter, so the text is damaged. The
    // second is valid UTF-8, but № is not in Windows-1252; the message names it as the first such
    // character, before Ł and ź. The literal is split after \xb3 because the d that follows would
    // be read as one more hexadecimal digit.
    const struct {
        QByteArray text;
        QString message;
    } cases[] = {{"Bolaget bygger sm\xc3\xa5hus i J\xc3\xa4mtland och H\xff"
                  "rjedalen.",
                  u"är skadad: texten för AllmantVerksamheten har ett tecken som inte går att läsa."_s},
                 {"Bolaget s\xc3\xa4ljer till \xe2\x84\x96 1 i \xc5\x81\xc3\xb3"
                  "d\xc5\xba.",
                  u"har i texten för AllmantVerksamheten tecknet \"№\", som inte kan sparas i ett vallkor."_s}};
    for (const auto& [text, message] : cases) {
        User().boxes.clear();
        // The file also has an amount that could be stored. The whole import is refused all the
        // same, since a report with the figure and without the text would look complete.
        const QString path = folder.Write(u"text.xhtml", "<html><body><ix:nonFraction name=\"se-gen-base:Nettoomsattning\" "
                                                         "contextRef=\"period0\" unitRef=\"SEK\" scale=\"0\">4 830 000</ix:nonFraction>"
                                                         "<ix:nonNumeric name=\"se-gen-base:AllmantVerksamheten\" contextRef=\"period0\">" +
                                                             text + "</ix:nonNumeric></body></html>");
        EXPECT_EQ(ImportDigitalAnnualReport(closing, path), "");
        EXPECT_TRUE(User().LastText().contains(message + u" Årsredovisningen är oförändrad."_s)) << User().LastText().toStdString();
        ASSERT_TRUE(closing.Reopen().IsOpened());
        EXPECT_EQ(closing.GetReport().GetDataDoc()->GetAllRubrics().size(), documents);
    }
}

TEST_F(ShippedDigitalTemplate, ANilFactLeavesACellThatComputesItsAmount)
{
    // The balance sheet's nil share premium fund is a fact of the file; the proposal, which prints no row for a nil amount, keeps its
    // computation, and takes the retained earnings.
    ASSERT_TRUE(ImportFacts(QStringLiteral(
        "<ix:nonFraction name=\"se-gen-base:Overkursfond\" contextRef=\"Balans0\" unitRef=\"SEK\">0</ix:nonFraction>"
        "<ix:nonFraction name=\"se-gen-base:BalanseratResultat\" contextRef=\"Balans0\" unitRef=\"SEK\">2 360 000</ix:nonFraction>")));
    const CRepTabell* proposal = FindTable(u"MedelDisponeraAbstract");
    ASSERT_NE(proposal, nullptr);
    // A 0 written here would replace the code, and the cell would no longer compute its amount.
    EXPECT_EQ(YearText(*proposal, u"Overkursfond", u"Aktuellt"), "#B-2097#");
    // An amount other than nil does replace what the template has in the cell, in the same table
    // and from the same context.
    EXPECT_EQ(YearText(*proposal, u"BalanseratResultat", u"Aktuellt"), "2 360 000");
}

TEST_F(ShippedDigitalTemplate, ATuplesInstancesFillItsRowsWithEachYearInItsColumn)
{
    // Three instances of a name with its amounts, with no markup to group them. Leasing states 0
    // for the previous year, while Checkkredit has no fact for that year: the first must show as 0
    // and the second as an empty cell.
    ASSERT_TRUE(ImportFacts(QStringLiteral(
        "<ix:nonNumeric name=\"se-gen-base:TillgangarAvsattningarSkulderPost\" contextRef=\"Period0\">Banklån</ix:nonNumeric>"
        "<ix:nonFraction name=\"se-gen-base:TillgangarAvsattningarSkulderBelopp\" contextRef=\"Balans0\">360 000</ix:nonFraction>"
        "<ix:nonFraction name=\"se-gen-base:TillgangarAvsattningarSkulderBelopp\" contextRef=\"Balans1\">480 000</ix:nonFraction>"
        "<ix:nonNumeric name=\"se-gen-base:TillgangarAvsattningarSkulderPost\" contextRef=\"Period0\">Leasing</ix:nonNumeric>"
        "<ix:nonFraction name=\"se-gen-base:TillgangarAvsattningarSkulderBelopp\" contextRef=\"Balans0\">120 000</ix:nonFraction>"
        "<ix:nonFraction name=\"se-gen-base:TillgangarAvsattningarSkulderBelopp\" contextRef=\"Balans1\">0</ix:nonFraction>"
        "<ix:nonNumeric name=\"se-gen-base:TillgangarAvsattningarSkulderPost\" contextRef=\"Period0\">Checkkredit</ix:nonNumeric>"
        "<ix:nonFraction name=\"se-gen-base:TillgangarAvsattningarSkulderBelopp\" contextRef=\"Balans0\">50 000</ix:nonFraction>")));

    const CRepTabell* note = FindTable(u"NotTillgangarAvsattningarSkulderAvserFleraPoster");
    ASSERT_NE(note, nullptr);
    QStringList rows;
    // The cells of a row are joined to one line, so a single comparison covers the order of the
    // rows, the two year columns and the place of the total. Column 1 takes Balans0 and column 2
    // Balans1.
    for (const CRepTabellRad& row : note->Rows())
        rows << QStringList{row.GetCellText(0), row.GetCellText(1), row.GetCellText(2)}.join(u" | ");
    // The template's two rows take the first instances, a third is added, and the total stays last.
    EXPECT_EQ(rows.join(u'\n').toStdString(), "Banklån | 360 000 | 480 000\n"
                                              "Leasing | 120 000 | 0\n"
                                              "Checkkredit | 50 000 | \n"
                                              "Summa | #SUM# | #SUM#");
}

// A body text keeps its at signs: the report reads "@f" and "@n" as its codes of bold and normal, which took letters from addresses.
TEST_F(ShippedDigitalTemplate, ATextKeepsItsAtSigns)
{
    // The two mail addresses have an f and an n straight after the at sign, which are the two
    // codes. The last at sign stands between blanks and is part of no code, and it must survive as
    // well.
    const QString words = u"Frågor till info@firma.se eller kundtjanst@nordbank.se, 50 @ styck."_s;
    ASSERT_TRUE(
        ImportFacts(u"<ix:nonNumeric name=\"se-gen-base:AllmantVerksamheten\" contextRef=\"Period0\">"_s + words + u"</ix:nonNumeric>"_s));

    const CReportDoc* doc = closing.GetReport().GetDataDoc();
    CReportRub* rubric = doc ? doc->FindRubricByDocId(u"AllmantVerksamheten") : nullptr;
    const CRepText* text = rubric && rubric->GetCurrentAlt() ? rubric->GetCurrentAlt()->GetText(0) : nullptr;
    ASSERT_NE(text, nullptr) << "the management report tells of the business";
    // Compares the text as a reader would see it, so the test does not depend on how the report
    // stores an at sign.
    EXPECT_EQ(ReportTextToPlainText(text->text.swedish), words);
}

TEST(RepText, AnEditedTextLosesOneFinalLineBreak)
{
    // One \r\n is taken off the end and no more: two of them leave one, and a text that is nothing
    // else becomes empty. A single \n is not such a break and stays. "R" is shorter than the break
    // that is looked for, which must do no harm.
    const struct {
        const char* given;
        const char* stored;
    } cases[] = {{"Rad\r\n\r\n", "Rad\r\n"}, {"Rad\r\n", "Rad"}, {"\r\n", ""}, {"Rad\n", "Rad\n"}, {"R", "R"}};
    for (const auto& [given, stored] : cases) {
        CRepText text;
        // Set beforehand to show that a change of the Swedish text leaves the English one as it
        // is.
        text.text.english = "English";
        text.SetSwedishText(QString::fromUtf8(given));
        EXPECT_EQ(text.text.swedish, QString::fromUtf8(stored)) << given;
        EXPECT_EQ(text.text.english, "English");
    }
}

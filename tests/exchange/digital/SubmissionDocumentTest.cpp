/*
 * Follows an annual report from text to the values and the JSON document of a digital submission.
 * Most tests build a DigitalExample, load a report with ReadReport, let Visit walk it with a
 * CVisitorGetData and compare what was collected through ValuesOf. Some go on to
 * FormatSubmissionJson or BuildSubmissionJson and parse the outcome with ParseDocument, so that it
 * has to be valid JSON as well as hold the right fields. Settings of the closing, the company or
 * the accounts are changed before the walk, because the values are gathered during it. The two
 * conversion tests at the top need no example.
 */
#include "Util/Platform/CodePage.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/digital/SubmissionJson.h"
#include "exchange/digital/VisitorGetData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// The example company, to be submitted digitally, with a report read from a text.
struct DigitalExample {
    explicit DigitalExample(RuleSet rules = RuleSet::K2) : data(rules)
    {
        // Without this flag BuildSubmissionJson gives an empty string, as
        // IsEmptyWithoutDigitalSubmissionOrReport shows.
        data.books.closing.digitalSubmission = true;
        // One signing member, who turns up with index 0 among the signers' values of S1880.
        data.books.company.Board.Add(Person(u"Eva"_s, BoardRole::Chairman));
    }
    static CStyrelseKontakt Person(const QString& name, BoardRole role)
    {
        CStyrelseKontakt person;
        person.firstName = name;
        person.lastName = u"Ek"_s;
        person.role = role;
        person.signsAnnualReport = 1;
        return person;
    }
    // Replaces the report with the one in body, by way of a file because ReadData takes a path. An
    // empty body calls the method again with a report of a single heading, so a test that needs a
    // report but not its contents can pass {}. That text is not empty, so the recursion ends after
    // one step.
    bool ReadReport(const QString& body)
    {
        CReportCtrl& report = data.GetReport();
        report.DeleteData();
        if (body.isEmpty())
            return ReadReport(u"\\RUB1 \"Tom\" \\DOCID \"Tom\"\n\\ALT \"Standard\""_s);
        // The line with the format version is put before the body here, so that the tests write
        // headings and rows only. The result of ReadData tells whether the text could be read, and
        // the tests assert it before they go on.
        const QString path = data.dataFolder.Write(u"report.bin", EncodeText("\\FORMATVERSION \"1\" \\DATAFIL \"17\" \"2025\"\n" + body));
        return report.ReadData(path);
    }
    // Walks the report with a new visitor, so that a second call starts without the values of the
    // first and sees the settings as they are by then. A report is read before each call, since
    // the result of GetDataDoc is dereferenced. The pointer owns the visitor and has to outlive
    // whatever a test refers to inside it.
    std::unique_ptr<CVisitorGetData> Visit(bool shortKey = false)
    {
        auto visitor = std::make_unique<CVisitorGetData>(data, shortKey, false, nullptr, true);
        visitor->VisitDoc(*data.GetReport().GetDataDoc());
        return visitor;
    }
    ExampleClosing data;
};

// Lists the values of one document in the visitor's order as key=value@year, where year 0 is this
// year and 1 the last: an amount of 1000 in the previous-year column ends in "=1000@1". The id is
// compared with case, unlike in GetDocumentValue.
QStringList ValuesOf(const CVisitorGetData& visitor, QStringView documentId)
{
    QStringList found;
    for (const CDocumentValues& value : visitor.GetDocumentValues())
        if (value.documentId == documentId)
            found << value.key + u'=' + value.value + u'@' + QString::number(value.yearId);
    return found;
}

// A text that is not valid JSON is recorded as a failure with the parser's message and offset.
// EXPECT does not stop the test, so the caller then goes on with an empty object.
QJsonObject ParseDocument(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    EXPECT_EQ(error.error, QJsonParseError::NoError) << error.errorString().toStdString() << " at " << error.offset;
    return document.object();
}

} // namespace

TEST(SubmissionText, EscapesWhatAJsonStringCannotHold)
{
    // JSON allows a plain slash too, but the escaped form is what is asked for here, and a parser
    // reads both alike. The pair \r\n gives one \n and not two, and letters outside ASCII pass
    // unchanged.
    const struct {
        QString text, escaped;
    } cases[] = {{u"a\\b"_s, u"a\\\\b"_s},
                 {u"1/2"_s, u"1\\/2"_s},
                 {u"\"Bo\""_s, u"\\\"Bo\\\""_s},
                 {u"rad\r\nrad"_s, u"rad\\nrad"_s},
                 {u"a\tb"_s, u"a\\tb"_s},
                 // A lone line break and other control characters would make the document invalid.
                 {u"rad\nrad\rrad"_s, u"rad\\nrad\\nrad"_s},
                 {u"a\u0001b\u001f"_s, u"a\\u0001b\\u001F"_s},
                 {u"Åsa é"_s, u"Åsa é"_s}};
    for (const auto& [text, escaped] : cases) {
        EXPECT_EQ(EscapeJsonText(text), escaped) << text.toStdString();
        // EscapeJsonText adds no surrounding quotes, so they are put on here. The array is needed
        // because a QJsonDocument holds an array or an object, not a bare string.
        const QJsonDocument parsed = QJsonDocument::fromJson(("[\"" + EscapeJsonText(text) + "\"]").toUtf8());
        // Parsing does not give back the very same text, since each kind of line break returns as
        // \n. The pair has to be replaced before the lone \r, or "rad\r\nrad" would be compared
        // with a text of two breaks.
        EXPECT_EQ(parsed.array().at(0).toString(), QString(text).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n')) << text.toStdString();
    }
}

TEST(SubmissionText, WritesIdentityNumbersAsDigits)
{
    // An accepted number is left with its digits only: twelve for a person, ten for an
    // organisation. A rejected one does not keep its text either: a personal number becomes "#",
    // an organisation number an empty string. The last digit of an organisation number matters, as
    // 559999-0016 passes and 559999-0017 does not.
    const struct {
        QString number;
        IdentityKind kind;
        QString written;
        bool accepted;
    } cases[] = {{u"19850312-1231"_s, IdentityKind::Personal, u"198503121231"_s, true},
                 {u""_s, IdentityKind::Personal, u"#"_s, false},
                 {u"850312-1232"_s, IdentityKind::Personal, u"#"_s, false},
                 {u"559999-0016"_s, IdentityKind::Organisation, u"5599990016"_s, true},
                 {u"559999-0017"_s, IdentityKind::Organisation, u""_s, false}};
    // Bound by value, because NormaliseIdentityNumber rewrites the number in place and the cases
    // are const.
    for (auto [number, kind, written, accepted] : cases) {
        EXPECT_EQ(NormaliseIdentityNumber(number, kind), accepted) << written.toStdString();
        EXPECT_EQ(number, written);
    }
    // With true the document id is left out, so the same key and year in two documents would give
    // one and the same map key. With false the id comes first and keeps them apart.
    EXPECT_EQ(MakeValueMapKey(true, u"D"_s, u"K"_s, 1), u"K___1"_s);
    EXPECT_EQ(MakeValueMapKey(false, u"D"_s, u"K"_s, 1), u"D__K___1"_s);
    // A date gets midnight as its time. "#" gives an empty string, and a date of "#" leaves no
    // value in the next test.
    EXPECT_EQ(ToDateTimeValue(u"2021-03-31"_s), u"2021-03-31T00:00:00"_s);
    EXPECT_EQ(ToDateTimeValue(u"#"_s), QString());
    EXPECT_EQ(JsonIndent(2), u"    "_s);
    EXPECT_EQ(JsonIndent(5), QString());
}

TEST(SubmissionValues, KeepsEachValueOnceAndReportsASecondDifferentOne)
{
    DigitalExample example;
    ASSERT_TRUE(example.ReadReport({}));
    // Filled by hand through add and not by a walk, so that "Doc" holds nothing but what the test
    // puts there.
    CVisitorGetData visitor(example.data, false, false, nullptr, true);
    // Takes a new ValueConflict for each call, so that an earlier result cannot be mistaken for
    // that of the next.
    const auto add = [&](const QString& key, const QString& value, int year) {
        ValueConflict conflict;
        visitor.AddDocumentValue(u"Doc"_s, key, value, year, conflict);
        return conflict;
    };
    EXPECT_FALSE(add(u"A"_s, u"12"_s, 0).conflict);
    EXPECT_FALSE(add(u"A"_s, u"12"_s, 0).conflict);
    // A second, different value is reported together with the earlier one, 12, but it is not
    // thrown away: both 12 and 13 are in the list below. The conflict is therefore the only sign
    // that they disagree.
    const ValueConflict second = add(u"A"_s, u"13"_s, 0);
    EXPECT_TRUE(second.conflict);
    EXPECT_EQ(second.earlierValue, u"12"_s);
    EXPECT_FALSE(add(u"B"_s, u"0"_s, 0).conflict);
    EXPECT_FALSE(add(u"B"_s, QString(), 0).conflict) << "zero counts as empty";
    EXPECT_FALSE(add(u"C"_s, u"5"_s, 1).rejectedYear) << "the example has last year's dates";
    // The year before last, whose dates the example never typed, runs the twelve months before last year; one typed in part is
    // not made whole.
    EXPECT_FALSE(add(u"D"_s, u"7"_s, 2).rejectedYear);
    // Only the end is typed, so the year is incomplete and the 8 for it is rejected.
    // CheckReportYears has to follow each change of the dates, so that values added afterwards are
    // judged by the new ones.
    example.data.books.closing.years[2].end = CPDate(2023, 12, 31);
    visitor.CheckReportYears();
    EXPECT_TRUE(add(u"G"_s, u"8"_s, 2).rejectedYear);
    EXPECT_FALSE(add(u"TillgangarAbstract"_s, u"text"_s, 0).conflict);
    add(u"UnderskriftFastallelseintygDatum"_s, u"2021-03-31"_s, 0);
    add(u"ArsstammaDatum"_s, u"#"_s, 0);
    add(u"Text"_s, u"rad\r\nrad \"x\""_s, 0);
    // Missing here are G, whose year was rejected, TillgangarAbstract, which was dropped without a
    // conflict, and the date "#". The repeated 12 and the empty second value of B added no entry.
    // Dates are kept with their time, and texts are already escaped for JSON.
    EXPECT_EQ(ValuesOf(visitor, u"Doc"),
              QStringList({u"A=12@0"_s, u"A=13@0"_s, u"B=0@0"_s, u"C=5@1"_s, u"D=7@2"_s,
                           u"UnderskriftFastallelseintygDatum=2021-03-31T00:00:00@0"_s, u"Text=rad\\nrad \\\"x\\\"@0"_s}));

    // Without last year's dates a zero for it is dropped without a word; another amount is an error of the year.
    example.data.books.closing.years[1].start = CPDate::Unset();
    visitor.CheckReportYears();
    EXPECT_FALSE(add(u"E"_s, u"0"_s, 1).rejectedYear);
    EXPECT_TRUE(add(u"F"_s, u"9"_s, 1).rejectedYear);
    EXPECT_EQ(ValuesOf(visitor, u"Doc").filter(QRegularExpression("^[EF]=")), QStringList());
    QString value;
    // The lookup ignores case, and of the two values of A it gives the first.
    EXPECT_TRUE(visitor.GetDocumentValue(u"doc"_s, u"a"_s, value));
    EXPECT_EQ(value, u"12"_s);
    // An index outside the list gives an empty text.
    EXPECT_EQ(visitor.GetErrorText(-1), QString());
}

TEST(SubmissionValues, MeetsAnOpeningBalanceOfK3WithTheClosingBalanceOfTheYearBefore)
{
    DigitalExample example(RuleSet::K3);
    ASSERT_TRUE(example.ReadReport({}));
    CVisitorGetData visitor(example.data, false, false, nullptr, true);
    ValueConflict first, second;
    visitor.AddDocumentValue(u"Doc"_s, u"Lager_Ingaende"_s, u"100"_s, 0, first);
    visitor.AddDocumentValue(u"Doc"_s, u"Lager_Utgaende"_s, u"90"_s, 1, second);
    // The keys and the years both differ, yet the values conflict: what this year opens with, 100,
    // has to equal what last year closed with, 90. As with a repeated key, both values stay in the
    // list.
    EXPECT_TRUE(second.conflict);
    EXPECT_EQ(ValuesOf(visitor, u"Doc"), QStringList({u"Lager_Ingaende=100@0"_s, u"Lager_Utgaende=90@1"_s}));
}

TEST(SubmissionValues, ReadsTheTablesTextsAndDocumentsOfTheReport)
{
    DigitalExample example;
    // Each heading has its own purpose: a text with a line break, a table of two years with an
    // unknown code in one cell, the minutes S1910, a tuple table whose second row lacks its
    // country, and a report with an element marked INTERNAL.
    ASSERT_TRUE(example.ReadReport(uR"(
\RUB1 "Förvaltningsberättelse" \DOCID "ForvaltningsberattelseAbstract"
\ALT "Förvaltningsberättelse - Styrelsen"
\BRÖDTEXT Verksamheten
drivs i Umeå.
\TEXTSLUT \ELEMENTNAMN "AllmantVerksamheten"
\RUB2 "Inventarier" "Inventarier" \NOTDEF "13" \DOCID "NotInventarierVerktygInstallationer"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT ""
\KOLUMN \BELOPP "" \ARINFO "Aktuellt"
\KOLUMN \BELOPP "" \ARINFO "Föregående"
\RAD \ELEMENTNAMN "InventarierVerktygInstallationerAnskaffningsvarden" "Anskaffningsvärden" "12345" "1000"
\RAD \ELEMENTNAMN "InventarierVerktygInstallationerBad" "Fel" "#Okänd kod#" ""
\RUB1 "Protokoll" \DOCID "S1910"
\ALT "Standard"
\BRÖDTEXT Hemligt\TEXTSLUT \ELEMENTNAMN "Protokolltext"
\RUB1 "Personal" "Personal" \DOCID "NotMedelantaletAnstallda"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT "" \TUPLEKOLUMNELEMENTNAMN "LanderfordelningLand"
\KOLUMN \TAL "" \TUPLEKOLUMNELEMENTNAMN "LanderfordelningAntal" \ARINFO "Aktuellt"
\RAD "Sverige" "3"
\RAD "" "2"
\RUB1 "Rapport" \DOCID "RapportDokument"
\ALT "Standard"
\BRÖDTEXT x\TEXTSLUT \ELEMENTNAMN "_RapportFranAuktoriseradFARkonsult_INTERNAL"
)"_s));
    const std::unique_ptr<CVisitorGetData> read = example.Visit();
    const CVisitorGetData& visitor = *read;
    // The ids stand in the order of the report. BalansrakningAbstract is not among them, although
    // it has values, as is checked further down.
    EXPECT_EQ(visitor.GetDocuments(),
              QStringList({u"ForvaltningsberattelseAbstract"_s, u"NotInventarierVerktygInstallationer"_s, u"NotMedelantaletAnstallda"_s}))
        << "the minutes and the marked report are not submitted";
    // The first value has no element name in the report text above; the visitor supplies it. The
    // second keeps its line break in escaped form.
    EXPECT_EQ(ValuesOf(visitor, u"ForvaltningsberattelseAbstract"),
              QStringList({u"LopandeBokforingenAvslutasMening=Styrelsen avger följande årsredovisning@0"_s,
                           u"AllmantVerksamheten=Verksamheten\\ndrivs i Umeå.@0"_s}));
    // \ARINFO decides the year of a column: "Aktuellt" gives 0 and "Föregående" gives 1. The row
    // with the unknown code gives no value, only the code error checked below.
    EXPECT_EQ(ValuesOf(visitor, u"NotInventarierVerktygInstallationer"),
              QStringList({u"InventarierVerktygInstallationerAnskaffningsvarden=12345@0"_s,
                           u"InventarierVerktygInstallationerAnskaffningsvarden=1000@1"_s}));
    // A tuple key ends in the number of its row, counted from 0, which holds the country and the
    // count of one row together. The second row has no country, but its count is still sent as :1,
    // and the gap is reported among the first column errors.
    EXPECT_EQ(ValuesOf(visitor, u"NotMedelantaletAnstallda"),
              QStringList({u"LanderfordelningLand:0=Sverige@0"_s, u"LanderfordelningAntal:0=3@0"_s, u"LanderfordelningAntal:1=2@0"_s}));
    ASSERT_EQ(visitor.GetCodeErrors().size(), 1);
    EXPECT_EQ(visitor.GetCodeErrorText(0),
              u"NotInventarierVerktygInstallationer\tDokumentet 'Inventarier' har felaktigt värde. Koden '#Okänd kod#' är felaktig."_s);
    EXPECT_EQ(visitor.GetFirstColumnErrors(),
              QStringList(u"NotMedelantaletAnstallda\tDokumentet 'Personal' har rad som saknar värde i första kolumnen. "_s));
    // The balance sheet's rows come first, under their element names, and a row with an amount names its notes.
    const QStringList balance = ValuesOf(visitor, u"BalansrakningAbstract");
    // The report text above has no balance sheet heading, and the values are there all the same.
    EXPECT_FALSE(balance.isEmpty());
    EXPECT_TRUE(visitor.GetDocumentValues().first().documentId == u"BalansrakningAbstract");
    const auto& references = visitor.GetNoteReferences();
    // Any row will do, but its list of notes has to hold this single note and no other.
    const bool noted = std::ranges::any_of(references, [](const CNoteReferenceValues& reference) {
        return reference.kind == CNoteReferenceValues::BalanceSheetRow &&
               reference.notes == QStringList(u"NotInventarierVerktygInstallationer"_s);
    });
    EXPECT_TRUE(noted);

    QString message;
    // The errors found above do not stop the document from being written; they show in the
    // message, which sends the user to the closing check.
    const QJsonObject json = ParseDocument(FormatSubmissionJson(visitor, message, u"19850312-1231"_s));
    EXPECT_EQ(message, seeClosingCheckMessage.toString());
    // QJsonObject returns its keys sorted, so this tells which sections there are and not the
    // order in which they are written.
    EXPECT_EQ(json.keys(), QStringList({u"DocumentValues"_s, u"Documents"_s, u"Metadata"_s, u"NoteReferences"_s})) << "no headings in K2";
    const QJsonObject metadata = json[u"Metadata"].toObject();
    EXPECT_EQ(metadata[u"CompanyName"].toString(), u"Björkängens Cykel AB"_s);
    EXPECT_EQ(metadata[u"SubmittingPersonalIdentificationNumber"].toString(), u"198503121231"_s);
    EXPECT_EQ(metadata[u"TaxonomyVersion"].toString(), u"K2(2017-09-30)"_s);
    // This year, last year and, derived from it, the two before it, as a closing made by the guide sends them.
    const QJsonArray periods = metadata[u"ReconciliationPeriods"].toArray();
    // The index counts the years backwards, so 2 is the year before last. Its dates are not typed
    // in the example but worked out from last year's, which gives the whole of 2023.
    ASSERT_EQ(periods.size(), 4);
    EXPECT_EQ(periods[2].toObject()[u"StartDate"].toString(), u"2023-01-01"_s);
    EXPECT_EQ(periods[2].toObject()[u"EndDate"].toString(), u"2023-12-31"_s);
}

// A note linked to an account of a post, as the printed income statement shows it at the post, is sent as a note of the post too.
TEST(SubmissionValues, NameTheNotesOfAPostsAccountsAtThePost)
{
    DigitalExample example;
    const StatementTree& income = example.data.statements.incomeStatement;
    const StatementRow* account = nullptr;
    // Finds the first account row directly below the post Nettoomsattning; the test of account
    // keeps later matches from replacing it. The parent is looked up for account rows only and may
    // be null, so it is tested before its element name is read.
    for (const StatementRow& row : income.Nodes())
        if (const StatementRow* post = row.IsAccountRow() ? income.FindParentRow(row) : nullptr;
            !account && post && post->elementName == u"Nettoomsattning")
            account = &row;
    ASSERT_TRUE(account) << "the example sells";
    const StatementRow* post = income.FindParentRow(*account);
    // The account's id goes into \NOTDEF, so the note is tied to the account and the post itself
    // is not mentioned in the report.
    ASSERT_TRUE(example.ReadReport(QString::fromUtf16(uR"(
\RUB1 "Noter" \DOCID "NoterAbstract"
\RUB2 "Intäkter" "Intäkter" \NOTDEF "%1" \DOCID "NotIntakter"
\ALT "Standard"
\BRÖDTEXT Per verksamhet\TEXTSLUT
)")
                                       .arg(account->id)));
    const std::unique_ptr<CVisitorGetData> visitor = example.Visit();
    const auto& references = visitor->GetNoteReferences();
    // The reference has to carry the key of the post, although the link was made to the account
    // below it.
    EXPECT_TRUE(std::ranges::any_of(references, [post](const CNoteReferenceValues& reference) {
        return reference.kind == CNoteReferenceValues::IncomeStatementRow && reference.key == post->elementName &&
               reference.notes == QStringList(u"NotIntakter"_s);
    })) << post->elementName;
}

// A share of capital is a percentage of the taxonomy: a plain number of per cent, which the tuple of the holdings gives beside the
// subsidiary's name. A text that is no share from 0 to 100 is an error of the report, not a value.
TEST(SubmissionValues, SendEachSubsidiarysShareOfCapitalAsAPercentageOfItsHolding)
{
    // An empty sent means that no share is sent. The percent sign falls away and a decimal comma
    // becomes a point, so "50,5%" gives 50.5. "0" is a real share and is sent, while an empty cell
    // is not.
    const struct {
        QString typed, sent;
    } cases[] = {
        {u"100 %"_s, u"100"_s}, {u"50,5%"_s, u"50.5"_s}, {u"33.33"_s, u"33.33"_s}, {u"0"_s, u"0"_s}, {u""_s, {}}, {u"hälften"_s, {}},
        {u"120 %"_s, {}},       {u"-10"_s, {}}};
    for (const auto& [typed, sent] : cases) {
        DigitalExample example;
        ASSERT_TRUE(
            example.ReadReport(uR"(\RUB1 "Dotterföretag" "Uppgifter om dotterföretag" \DOCID "KoncernforetagUppgifterDotterforetagenTuple"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT "Dotterföretag" \TUPLEKOLUMNELEMENTNAMN "KoncernforetagUppgifterDotterforetagenForetag"
\KOLUMN \TEXT "Säte" \TUPLEKOLUMNELEMENTNAMN "KoncernforetagUppgifterDotterforetagenSate"
\KOLUMN \TEXT "Kapitalandel" \XBRLPROCENT \TUPLEKOLUMNELEMENTNAMN "InnehavAndelarKoncernforetagKapitalandel"
\RAD "Cykeldelar i Umeå AB" "Umeå" "%1"
)"_s.arg(typed)));
        const std::unique_ptr<CVisitorGetData> visitor = example.Visit();
        QString message;
        QStringList values;
        // The values are taken from the finished JSON and not from the visitor, so the check
        // covers what is written as well as what was collected.
        const QJsonObject json = ParseDocument(FormatSubmissionJson(*visitor, message, u"19850312-1231"_s));
        for (const QJsonValue entry : json[u"DocumentValues"].toArray()) {
            const QJsonObject value = entry.toObject();
            if (value[u"DocumentId"].toString() == u"KoncernforetagUppgifterDotterforetagenTuple")
                values << value[u"Key"].toString() + u'=' + value[u"Value"].toString();
        }
        // The name and the seat are sent whatever the share is. A valid share adds two more values
        // with the same row number: the share itself and the subsidiary's name once more, under
        // the key of the holding. Without a share that second name is left out as well.
        QStringList expected = {u"KoncernforetagUppgifterDotterforetagenForetag:0=Cykeldelar i Umeå AB"_s,
                                u"KoncernforetagUppgifterDotterforetagenSate:0=Umeå"_s};
        if (!sent.isEmpty())
            expected << u"InnehavAndelarKoncernforetagKapitalandel:0="_s + sent
                     << u"InnehavAndelarKoncernforetagDotterforetag:0=Cykeldelar i Umeå AB"_s;
        EXPECT_EQ(values, expected) << typed.toStdString();
        // An empty cell is sent as nothing but is no error. "120 %" is not sent either, but since
        // something was typed it counts as wrong.
        const bool wrong = sent.isEmpty() && !typed.isEmpty();
        EXPECT_EQ(visitor->GetErrors(),
                  wrong
                      ? QStringList(u"KoncernforetagUppgifterDotterforetagenTuple\tUppgifter om dotterföretag\tDokumentet 'Uppgifter om "
                                    u"dotterföretag' har felaktigt värde. Raden 'Cykeldelar i Umeå AB' har ett värde som är felaktigt för "
                                    u"kolumn 'Kapitalandel': ange en andel i procent, 0-100."_s)
                      : QStringList())
            << typed.toStdString();
        EXPECT_EQ(message.isEmpty(), !wrong) << "a wrong share sends the user to the closing check";
    }
}

TEST(SubmissionValues, LeaveOutTheColumnsThatTheReportDoesNotPrint)
{
    // A first year: the note's previous-year column, filled by hand, is not printed, so it is neither sent nor an error of its year.
    for (const bool previousYear : {true, false}) {
        DigitalExample example;
        // An empty FiscalYear takes away last year's dates, which is what makes this a first year.
        if (!previousYear)
            example.data.books.closing.years[1] = FiscalYear();
        ASSERT_TRUE(example.ReadReport(uR"(
\RUB1 "Inventarier" "Inventarier" \NOTDEF "13" \DOCID "NotInventarierVerktygInstallationer"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT ""
\KOLUMN \BELOPP "" \ARINFO "Aktuellt"
\KOLUMN \BELOPP "" \ARINFO "Föregående"
\RAD \ELEMENTNAMN "InventarierVerktygInstallationerAnskaffningsvarden" "Anskaffningsvärden" "12345" "1000"
)"_s));
        const std::unique_ptr<CVisitorGetData> visitor = example.Visit();
        QStringList expected{u"InventarierVerktygInstallationerAnskaffningsvarden=12345@0"_s};
        if (previousYear)
            expected << u"InventarierVerktygInstallationerAnskaffningsvarden=1000@1"_s;
        // In the first year the 1000 disappears without an error. An amount added by hand for a
        // year without dates, as F is further up, is rejected instead.
        EXPECT_EQ(ValuesOf(*visitor, u"NotInventarierVerktygInstallationer"), expected) << previousYear;
        EXPECT_EQ(visitor->GetErrors(), QStringList()) << previousYear;
    }
}

TEST(SubmissionValues, SendsTheSignersTheAuditorsAndTheDissent)
{
    DigitalExample example;
    // A reference, so that the changes reach the example's own settings, the later one of
    // hasAuditor too.
    ClosingSettings& closing = example.data.books.closing;
    closing.hasAuditor = 1;
    closing.auditorChoice = 1;
    closing.auditFirmName = u"Revision AB"_s;
    closing.auditReportDate = CPDate(2026, 3, 1);
    closing.auditNoteDeviationText = u"Vi avstyrker. Vi anser så."_s;
    CStyrelseKontakt auditor = DigitalExample::Person(u"Rut"_s, BoardRole::AuthorisedAuditor);
    // Person makes the auditor a signer like any other contact; this marks him or her as the
    // principal one.
    auditor.principalAuditor = 1;
    example.data.books.company.Board.Add(auditor);
    ASSERT_TRUE(example.ReadReport(uR"(\RUB1 "Underskrifter" \DOCID "S1880"
\ALT "Underskrifter, årsredovisning vid avvikelse revisorspåteckning"
\TABELL \KOLUMN \TEXT "" \KOLUMN \TEXT "" \RAD "" "" \RAD "Umeå" "2026-02-20")"_s));
    const std::unique_ptr<CVisitorGetData> read = example.Visit();
    const CVisitorGetData& visitor = *read;
    const QStringList values = ValuesOf(visitor, u"S1880");
    // Signers and auditors are numbered separately, so Eva and Rut both have index 0. The date of
    // the audit report is sent as a date value with its time.
    for (const QString& expected :
         {u"UnderskriftArsredovisningForetradareTilltalsnamn:0=Eva@0"_s, u"ValtRevisionsbolagsnamn=Revision AB@0"_s,
          u"_RevisorspateckningRevisionsberattelseAvvikerStandardutformningText=Vår revisionsberättelse har lämnats@0"_s,
          u"RevisorspateckningRevisionsberattelseAvvikerStandardutformning=2026-03-01T00:00:00@0"_s,
          u"RevisorspateckningRevisionsberattelseAvstyrktResultatrakningenBalansrakningen=Jag (Vi) avstyrker. Jag (Vi) anser så.@0"_s,
          u"UnderskriftRevisorspateckningRevisorTilltalsnamn:0=Rut@0"_s})
        EXPECT_TRUE(values.contains(expected)) << expected.toStdString() << "\n" << values.join(u'\n').toStdString();
    // The auditor's text is sent twice. The key with a leading underscore has it as typed, and the
    // key without one has each "Vi" written as "Jag (Vi)", so "Vi anser så." becomes "Jag (Vi)
    // anser så."
    EXPECT_TRUE(
        values.contains(u"_RevisorspateckningRevisionsberattelseAvstyrktResultatrakningenBalansrakningen=Vi avstyrker. Vi anser så.@0"_s));

    // Without an auditor only the signers and the firm remain.
    closing.hasAuditor = 0;
    // The temporary visitor lives until the end of this statement, which is enough because
    // ValuesOf returns its own list of strings.
    const QStringList without = ValuesOf(*example.Visit(), u"S1880");
    // The firm's key holds "Revisions" and not "Revisor", so the filter does not catch it and it
    // can be checked on its own.
    EXPECT_TRUE(without.filter(u"Revisor"_s).isEmpty()) << without.join(u'\n').toStdString();
    EXPECT_TRUE(without.contains(u"ValtRevisionsbolagsnamn=Revision AB@0"_s));
}

TEST(SubmissionDocument, IsEmptyWithoutDigitalSubmissionOrReport)
{
    DigitalExample example;
    // A known text to start from shows that neither empty result touches the message.
    QString message = u"orörd"_s;
    EXPECT_EQ(BuildSubmissionJson(example.data, {}, message), QString()) << "no report";
    ASSERT_TRUE(example.ReadReport({}));
    // The report has been read by now, so the empty result comes from the flag alone.
    example.data.books.closing.digitalSubmission = false;
    EXPECT_EQ(BuildSubmissionJson(example.data, {}, message), QString());
    EXPECT_EQ(message, u"orörd"_s);
}

TEST(SubmissionDocument, WritesTheSectionsOfK3WithTheChangedHeadings)
{
    // Each entry is a document id, a key and a heading, parted by tabs. The outcome is a bare
    // member without braces, so they are added before it is parsed.
    const QString headers =
        FormatHeaderOverrides({u"Doc\tdoc\tRubrik"_s, u"Doc\tLagerTuple\t\"Lager\""_s, u"Doc\tAndraObeskattadeReserverTuple\tX"_s});
    const QJsonArray parsed = ParseDocument(u"{"_s + headers + u"}"_s)[u"HeaderOverrides"].toArray();
    ASSERT_EQ(parsed.size(), 3);
    // A key that equals the document id apart from case, as doc does Doc, stands for the
    // document's own heading and is sent as null. LagerTuple gains the ending _Header, but
    // AndraObeskattadeReserverTuple goes unchanged, so the ending does not follow from the word
    // Tuple.
    EXPECT_TRUE(parsed[0].toObject()[u"Key"].isNull());
    EXPECT_EQ(parsed[1].toObject()[u"Key"].toString(), u"LagerTuple_Header"_s);
    EXPECT_EQ(parsed[1].toObject()[u"Value"].toString(), u"\"Lager\""_s);
    EXPECT_EQ(parsed[2].toObject()[u"Key"].toString(), u"AndraObeskattadeReserverTuple"_s);

    // The adjusted rows of the changes in equity go only with the effect of a changed principle.
    DigitalExample example(RuleSet::K3);
    const QList<CDocumentValues> equity = {{u"ForandringEgetKapitalAbstract"_s, u"ForandringEgetKapitalJusteradAktiekapital"_s, u"1"_s, 0},
                                           {u"ForandringEgetKapitalAbstract"_s, u"AktiekapitalEffektByteRedovisningsprincip"_s, u"2"_s, 0},
                                           {u"ForandringEgetKapitalAbstract"_s, u"ForandringEgetKapitalJusteradReservfond"_s, u"3"_s, 0},
                                           {u"X"_s, u"Tom"_s, u""_s, 0}};
    const QJsonArray values =
        ParseDocument(u"{"_s + FormatDocumentValues(equity, example.data.books.closing) + u"}"_s)[u"DocumentValues"].toArray();
    ASSERT_EQ(values.size(), 2);
    EXPECT_EQ(values[1].toObject()[u"Key"].toString(), u"ForandringEgetKapitalJusteradReservfond"_s);

    ASSERT_TRUE(example.ReadReport(uR"(\RUB1 "Balansräkning" \DOCID "BalansrakningAbstract"
\ALT "Standard")"_s));
    // With last year's dates gone no earlier years can be derived either, so one period remains
    // where the K2 example above has four.
    example.data.books.closing.years[1] = FiscalYear();
    QString message;
    const QJsonObject json = ParseDocument(BuildSubmissionJson(example.data, u"19850312-1231"_s, message));
    EXPECT_EQ(message, QString());
    EXPECT_EQ(json.keys(), QStringList({u"DocumentValues"_s, u"Documents"_s, u"HeaderOverrides"_s, u"Metadata"_s, u"NoteReferences"_s}));
    EXPECT_EQ(json[u"Metadata"].toObject()[u"ReconciliationPeriods"].toArray().size(), 1);
    EXPECT_EQ(json[u"Metadata"].toObject()[u"TaxonomyVersion"].toString(), u"K3(2018-12-17)"_s);
}

// A file taken before the year-end entry sends the same balance sheet as after "Boka årets resultat": both sides agree, and the row of
// the year's result holds the result not yet booked. The example's figures: 3 136 370 (2 687 122) and 464 619 (326 004).
TEST(SubmissionValues, SendABalanceSheetThatBalancesBeforeTheResultIsBooked)
{
    for (const bool unbooked : {false, true}) {
        SCOPED_TRACE(unbooked ? "unbooked" : "booked");
        DigitalExample example;
        if (unbooked) {
            // The unbooked state is made by emptying the two accounts that hold the entry of the
            // year's result.
            example.data.books.accounts.FindAccount(8999)->BOKSALDO = CNum2();
            example.data.books.accounts.FindAccount(2099)->BOKSALDO = CNum2();
            // Has to come after the balances are changed, so that no result worked out from the
            // old ones is used.
            example.data.books.accounts.InvalidateResults();
        }
        ASSERT_TRUE(example.ReadReport({}));
        const QStringList balance = ValuesOf(*example.Visit(), u"BalansrakningAbstract");
        // Both passes look for the same figures, so the booked one serves as the measure of the
        // unbooked. Tillgangar equals EgetKapitalSkulder in each year, and 464619 has to appear
        // even when the account for it is empty.
        for (const QString& value :
             {u"Tillgangar=3136370@0"_s, u"Tillgangar=2687122@1"_s, u"EgetKapitalSkulder=3136370@0"_s, u"EgetKapitalSkulder=2687122@1"_s,
              u"AretsResultatEgetKapital=464619@0"_s, u"AretsResultatEgetKapital=326004@1"_s})
            EXPECT_TRUE(balance.contains(value)) << value.toStdString() << "\n" << balance.join(u'\n').toStdString();
    }
}

// The board's statement on a dividend is sent only with a proposed dividend; the number employed, 0 too, is sent once given.
TEST(SubmissionValues, SendTheDividendStatementWithADividendAndTheNumberEmployedOnceGiven)
{
    // %1 takes the dividend. The number employed is not typed but comes from the code #Antal
    // anst#, which adds up the company's women and men.
    const QString report = uR"(
\RUB1 "Förvaltningsberättelse" \DOCID "ForvaltningsberattelseAbstract"
\ALT "Standard"
\RUB2 "Förslag till disposition" \DOCID "ForslagDispositionAbstract"
\ALT "Med utdelning"
\TABELL
\KOLUMN \TEXT ""
\KOLUMN \BELOPP "" \ARINFO "Aktuellt"
\RAD \ELEMENTNAMN "ForslagDispositionUtdelning" "Utdelas till aktieägarna" "%1"
\RUB2 "Styrelsens yttrande om vinstutdelningen" \DOCID "StyrelsensYttrandeVinstutdelning"
\ALT "Standard"
\BRÖDTEXT Styrelsen bedömer att den föreslagna utdelningen är försvarlig.\TEXTSLUT \ELEMENTNAMN "StyrelsensYttrandeVinstutdelning"
\RUB1 "Medelantal anställda" "Medelantal anställda" \DOCID "NotMedelantaletAnstallda"
\ALT "Standard"
\TABELL
\KOLUMN \TEXT ""
\KOLUMN \TAL "" \ARINFO "Aktuellt"
\RAD \ELEMENTNAMN "MedelantaletAnstallda" "Medelantal anställda" "#Antal anst#" \TAL1
)"_s;
    // A dividend of 0 and an empty one both leave the statement out. With women and men both empty
    // nothing is sent, but 0 and 0 send 0. Parts of a person are added and written with a point:
    // 2,5 and 4 give 6.5.
    const struct {
        const char16_t* dividend;
        const char16_t* women;
        const char16_t* men;
        bool statement;
        QStringList employees;
    } cases[] = {{u"0", u"", u"", false, {}},
                 {u"", u"0", u"0", false, {u"MedelantaletAnstallda=0@0"_s}},
                 {u"150000", u"1", u"2", true, {u"MedelantaletAnstallda=3@0"_s}},
                 {u"", u"2,5", u"4", false, {u"MedelantaletAnstallda=6.5@0"_s}}};
    for (const auto& [dividend, women, men, statement, employees] : cases) {
        SCOPED_TRACE(QString::fromUtf16(dividend).toStdString());
        DigitalExample example;
        // The counts are texts, which is what lets "not given" be told from 0.
        example.data.books.company.KvinnorNuv = QString::fromUtf16(women);
        example.data.books.company.ManNuv = QString::fromUtf16(men);
        ASSERT_TRUE(example.ReadReport(report.arg(QString::fromUtf16(dividend))));
        const std::unique_ptr<CVisitorGetData> visitor = example.Visit();
        EXPECT_EQ(visitor->GetDocuments().contains(u"StyrelsensYttrandeVinstutdelning"_s), statement);
        EXPECT_EQ(ValuesOf(*visitor, u"StyrelsensYttrandeVinstutdelning").size(), statement ? 1 : 0);
        EXPECT_EQ(ValuesOf(*visitor, u"NotMedelantaletAnstallda").filter(u"MedelantaletAnstallda="_s), employees);
    }
}

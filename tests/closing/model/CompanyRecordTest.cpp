/*
 * Checks the company record and what hangs on it: the board with its signers and auditors, the
 * small company file, the organisation number and the company form. Records are loaded from
 * sections built text by text and int by int, at a file version that decides which layout is
 * expected, and are written back to compare the bytes. The signers and auditors of a closing are
 * read through the board and its settings, so a change to a contact shows at once. The last tests
 * put words for a foundation or an association in place of those for an aktiebolag.
 */
#include "closing/model/CompanyFile.h"
#include "closing/model/CompanyForm.h"
#include "closing/model/OrgNumberFault.h"
#include "closing/model/fixtures/Section.h"
#include "closing/model/fixtures/TestBooks.h"
#include "support/TestFiles.h"

namespace {

using enum BoardRole;

// The texts that open the section, with or without the postal code and the town.
Section CompanyTexts(const QStringList& postalCodeAndTown)
{
    // The order of the texts is the layout itself, so one added, removed or moved shifts all that
    // follow. An empty list for the postal code and town gives the older layout, where they are
    // part of the address line.
    Section section;
    section.Texts({"17", "559999-0016", "0101-1231", "Åkeriet AB", "Gatan 1", "S-123 45 Storstad"}).Texts(postalCodeAndTown);
    section.Texts({"", "", "AB", "", "Kim", "Torget", "tel", "fax", "post", "kat", "ansv"});
    return section.Texts({"900", "100", "12.50", "1.5", "10", "1", "2.5", "1", "3", "4", "Säte", "1"});
}

// The whole section as version 197 has it. The 1 before "Eva" is the number of contacts and the 1
// before "Bransch" the number of the user's own fields, so each must agree with what follows it.
Section CurrentSection()
{
    Section section = CompanyTexts({"543 21", "Småstad"});
    section.Ints({1}).Texts({"Eva", "Ek", "850312-1231", "eva@ek", "not"}).Ints({0, 1, 0, 1, 1, 0, 1, 2, 1});
    return section.Texts({"Åkeriet\r\nAB", ".png"}).Ints({1}).Texts({"Bransch", "Frakt"});
}

bool Load(CKHAppData& record, const Section& section, int version)
{
    return section.ReadBy(version, [&record](CPCacheFile& file) { return record.Load(file); });
}

// One line for each contact, with bars between first name, last name and roles, so that a name
// split in the wrong place shows.
QStringList Describe(const CStyrelseKontaktArray& board)
{
    QStringList lines;
    for (const CStyrelseKontakt& contact : board.All())
        lines << contact.firstName + '|' + contact.lastName + '|' +
                     contact.GetRoleText(CStyrelseKontakt::RoleText::WithTasks, Language::Swedish);
    return lines;
}

// Returns the contact that is in the board, not a copy, so that a test can change it further. It
// signs the annual report unless the caller takes that away.
CStyrelseKontakt& AddSigner(Books& books, QStringView name, BoardRole role)
{
    CStyrelseKontakt& contact = books.company.Board.Add({});
    contact.firstName = name;
    contact.role = role;
    contact.signsAnnualReport = 1;
    return contact;
}

} // namespace

TEST(CompanyRecord, ReadsAndWritesTheGivenBytes)
{
    CKHAppData record;
    ASSERT_TRUE(Load(record, CurrentSection(), 197));
    EXPECT_EQ(Describe(record.Board),
              QStringList{"Eva|Ek|VD, Ekonomiansvarig, Firmatecknare, Underskrift fastställelseintyg, Styrelseledamot"});
    EXPECT_TRUE(record.Board.FindCertificateSigner()->IsCompleteForCertificate());

    QStringList values;
    // Ends at the first index that has no field.
    for (int index = 0; const auto field = record.GetCompanyField(index); ++index)
        values << field->value;
    // Two values are not in the section but are sums: 5,5 is 2.5 + 3 and 5 is 1 + 4. Decimals are
    // shown with a comma, and the town comes before the postal code though the section has them
    // the other way round.
    EXPECT_EQ(values.join('|'), "Gatan 1|Småstad|543 21|tel|fax|post|Torget|Kim|900|100|12,50|1,5|10|1|5,5|5|2,5|1|3|4|Säte|||Frakt");

    // The bytes must come back unchanged, so "12.50" is saved with its point and its last zero.
    EXPECT_EQ(Section::WrittenBy([&](CPCacheFile& file) { return record.Save(file); }).value().bytes, CurrentSection().bytes);
}

TEST(CompanyRecord, KeepsTheBureausCustomerNumberAndUser)
{
    CKHAppData record;
    record.startMode = StartMode::Bureau;
    // Set before the load, since the point is that they outlive it. The check below joins both,
    // hence "9999".
    record.KundNr = record.Signatur = u"99";
    ASSERT_TRUE(Load(record, CurrentSection(), 197));
    EXPECT_EQ(record.KundNr + record.Signatur, "9999");
}

TEST(CompanyRecord, ACutSectionChangesNothing)
{
    CKHAppData record;
    const QByteArray whole = CurrentSection().bytes;
    // Tries every length from nothing to one byte short. The same record is used throughout, so
    // the empty name afterwards shows that a load which failed late, with the name already read,
    // left nothing in it either.
    for (qsizetype size = 0; size < whole.size(); ++size)
        EXPECT_FALSE(Load(record, {whole.left(size)}, 197)) << size;
    EXPECT_TRUE(record.FtgNamn.isEmpty());
}

TEST(CompanyRecord, MakesABoardOfOldOfficersAndFreeFields)
{
    Section section = CompanyTexts({"", ""});
    // Each text stands for an officer by its place, and an empty one gives no contact. A name is
    // split at its first space, so "Anna Maria Svensson" becomes Anna and Maria Svensson, and the
    // lone word "Ek" is a last name. The two places with "Utan Roll" give no contact.
    section.Texts({"Ek", "Anna Maria Svensson", "", "Bo Rev", "Utan Roll", "Utan Roll", "", "Siv Supp", "Namn"}).Ints({4});
    // Four pairs of label and value. A label that names a board role makes a contact, whatever its
    // case and with a number after it, as "styrelseledamot 2" does. "Tom" has no value and is
    // dropped, and "Bransch" stays a field of the user's own.
    section.Texts({"styrelseledamot 2", "Per Olsson", "Tom", "", "Bransch", "Frakt", "Styrelsesuppleant", "Li Ny"});
    CKHAppData record;
    ASSERT_TRUE(Load(record, section, 100));
    EXPECT_EQ(Describe(record.Board), QStringList({"|Ek|VD", "Anna|Maria Svensson|Styrelseordförande", "Bo|Rev|Godkänd revisor",
                                                   "Siv|Supp|Revisorssuppleant", "Per|Olsson|Styrelseledamot", "Li|Ny|Styrelsesuppleant"}));
    EXPECT_EQ(record.UserValues, (QList<CUserValue>{{"Bransch", "Frakt"}}));
    // As a board list of a closing from before the signing was stored: the managing director, the chairman and the members sign.
    QList<int> signing;
    for (const CStyrelseKontakt& contact : record.Board.All())
        signing << contact.signsAnnualReport.GetValue();
    EXPECT_EQ(signing, QList<int>({1, 1, 0, 0, 1, 0}));

    // Read as version 113 the same bytes make no board, and the contacts from the load above are
    // gone too.
    ASSERT_TRUE(Load(record, section, 113));
    EXPECT_EQ(record.Board.GetCount(), 0);
}

TEST(CompanyRecord, SplitsAnOldPostalAddress)
{
    CKHAppData record;
    // Version 80 has no texts of its own for postal code and town, so both are taken from "S-123
    // 45 Storstad", and the country prefix stays with the code.
    ASSERT_TRUE(Load(record, CompanyTexts({}).Texts({"", "", "", "", "", "", "Namn"}), 80));
    EXPECT_EQ(record.Postnummer + '|' + record.Ort + '|' + record.PrintedName, "S-123 45|Storstad|Namn");
}

TEST(CompanyRecord, FieldsAreSetByTheirExactLabel)
{
    TestBooks books;
    // The value is not checked to be a number: "två" is taken as it stands, and the number of
    // employees then reads "#". A label in other case or cut short is refused.
    EXPECT_TRUE(books.closing.SetCompanyFieldByName("Antal män", "två"));
    EXPECT_FALSE(books.closing.SetCompanyFieldByName("antal män", "3"));
    EXPECT_FALSE(books.closing.SetCompanyFieldByName("Antal anst", "3"));
    EXPECT_EQ(books.closing.GetCompanyFieldValue(CKHAppData::Employees), "#");
    EXPECT_EQ(books.closing.GetCompanyFieldValue(18, CompanySource::StartData), "");
}

TEST(Board, OlderFilesLetTheBoardSign)
{
    Section section;
    // The last int of each contact is its role, 1 for the chairman and 8 for the accounting
    // consultant. Version 112 has no value for the signing, so it is worked out from the role: the
    // chairman signs and the consultant does not.
    section.Ints({2}).Texts({"A", "", "", "", ""}).Ints({0, 0, 1, 0, 0, 1}).Texts({"B", "", "", "", ""}).Ints({0, 0, 0, 0, 0, 8});
    CStyrelseKontaktArray board;
    ASSERT_TRUE(section.ReadBy(112, [&](CPCacheFile& file) { return board.Read(file); }));
    EXPECT_EQ(Describe(board), QStringList({"A||Firmatecknare, Styrelseordförande", "B||Redovisningskonsult"}));
    EXPECT_EQ(board.GetAt(0)->signsAnnualReport.GetValue(), 1);
    EXPECT_EQ(board.GetAt(1)->signsAnnualReport.GetValue(), 0);
}

TEST(Board, SigningFollowsTheRole)
{
    using Changed = CStyrelseKontakt::Changed;
    // The third value tells which field was just changed, as the same contact may get different
    // results. Becoming managing director or member sets the signing, but a later change elsewhere
    // leaves a member's choice alone. Someone with no role who is not managing director, or an
    // accounting consultant, loses it at any change shown here, and a deputy keeps what was there.
    const struct {
        BoardRole role;
        int managingDirector;
        Changed changed;
        int before, after;
    } cases[] = {{None, 1, Changed::ManagingDirector, 0, 1},
                 {None, 1, Changed::Other, 0, 0},
                 {None, 0, Changed::Other, 1, 0},
                 {AccountingConsultant, 0, Changed::Other, 1, 0},
                 {Member, 0, Changed::Role, 0, 1},
                 {Member, 0, Changed::Other, 0, 0},
                 {Member, 0, Changed::Other, 1, 1},
                 {Member, 1, Changed::Other, 0, 0},
                 {Deputy, 0, Changed::Role, 0, 0},
                 {Deputy, 0, Changed::Role, 1, 1}};
    for (const auto& [role, managingDirector, changed, before, after] : cases) {
        CStyrelseKontakt contact;
        contact.role = role;
        contact.managingDirector = managingDirector;
        contact.signsAnnualReport = before;
        contact.AdjustSigning(changed);
        EXPECT_EQ(contact.signsAnnualReport.GetValue(), after) << static_cast<int>(role);
    }
}

TEST(Board, SignersAndAuditorsFollowTheContactsAndSettings)
{
    TestBooks books;
    const auto& signers = books.closing.signers;
    const auto& auditors = books.closing.auditors;
    // Does not sign and is therefore left out of the signers, so Bo is signer 0 though he is the
    // second member on the board.
    AddSigner(books, u"Ada", Member).signsAnnualReport = 0;
    AddSigner(books, u"Bo", Member);
    CStyrelseKontakt& both = AddSigner(books, u"Cia", AuthorisedAuditor);
    // Makes Cia both a signer, as managing director, and an auditor.
    both.managingDirector = both.principalAuditor = 1;

    // Counts from 1, while the signers and auditors below are counted from 0.
    EXPECT_EQ(books.company.Board.FindNthByRole(Member, 2)->firstName, "Bo");
    EXPECT_EQ(signers.GetFullName(0) + signers.GetTitle(0, Language::English), "Bo Board member");
    EXPECT_EQ(signers.GetTitle(1, Language::Swedish), "Verkställande direktör");
    // An index past the end or below zero gives an empty text.
    EXPECT_EQ(signers.GetFullName(2) + signers.GetFullName(-1), "");
    EXPECT_EQ(auditors.GetCount(), 0);

    // Until the closing says that it has an auditor the list is empty, though the board holds one.
    books.closing.hasAuditor = 1;
    EXPECT_EQ(auditors.GetTitle(0, Language::Swedish), "Auktoriserad revisor");
    EXPECT_FALSE(auditors.IsPrincipal(0));
    EXPECT_EQ(auditors.GetReportSubmittedText(Language::Swedish), "Min revisionsberättelse har lämnats");

    // The principal mark set on the contact above takes effect only with this choice, and the
    // sentence then goes from "Min" to the plural, here "Our".
    books.closing.auditorChoice = 1;
    EXPECT_TRUE(auditors.IsPrincipal(0));
    EXPECT_EQ(auditors.GetReportSubmittedText(Language::English), "Our Audit Report was submitted on");

    // Cia was the second signer and the only auditor. Bo is left as a signer, so the two counts
    // add up to 1. The reference to her contact must not be used after this.
    EXPECT_TRUE(books.company.Board.RemoveAt(2));
    EXPECT_EQ(signers.GetCount() + auditors.GetCount(), 1);
}

TEST(CompanyFile, HoldsTheNameAndType)
{
    const TempFolder folder;
    EXPECT_FALSE(ReadCompanyFile(folder.Path()));
    ASSERT_TRUE(WriteCompanyFile(folder.Path(), {"\"Å\" HB", CompanyType::Partnership}));
    // Quotes inside the name are escaped with a backslash, Å is one Windows-1252 byte, and 3 is
    // the number of a partnership.
    EXPECT_EQ(folder.Read(u"BOLAG.BIN"), "#BOLAG \"\\\"\xC5\\\" HB\"\r\n#COMPANYTYPE 3\r\n");
    EXPECT_EQ(ReadCompanyFile(folder.Path())->name, "\"Å\" HB");
    EXPECT_EQ(ReadCompanyFile(folder.Path())->type, CompanyType::Partnership);

    // A type number that is not known still gives a company, with the type None.
    folder.Write(u"BOLAG.BIN", "#COMPANYTYPE 9\r\n");
    EXPECT_EQ(ReadCompanyFile(folder.Path())->type, CompanyType::None);
}

// The file has no end record, so a cut inside its last record is known by what that record lacks: the type's number, or the name's
// closing quote. Cut just after a whole record it is whole. Each is named by its line, or by its last when a record is missing.
TEST(CompanyFile, IsNotWholeWhenCutInsideARecord)
{
    const TempFolder folder;
    const struct {
        QByteArray bytes;
        int line;
        // Left out in the rows where no whole record is missing.
        bool cutShort = false;
    } cases[] = {{"#BOLAG \"Cykel AB\"\r\n#COMPANYTYPE 1\r\n", 0},
                 {"#BOLAG \"Cykel AB\"\r\n#COMPANYTYPE 1", 0},
                 {"#BOLAG \"Cykel AB\"\r\n#COMPANYTYPE", 2},
                 {"#BOLAG \"Cykel AB\"\r\n#COMPANYTYPE ", 2},
                 {"#BOLAG \"Cykel AB\"\r\n#COMPANYTYPE x\r\n", 2},
                 {"#COMPANYTYPE 1\r\n#BOLAG \"Cykel", 2},
                 {"#BOLAG \"Cykel AB\"\r\n", 1, true},
                 {"", 0, true}};
    for (const auto& [bytes, line, cutShort] : cases) {
        folder.Write(u"BOLAG.BIN", bytes);
        EXPECT_EQ(IsCompanyFileWhole(folder.Path()), line == 0 && !cutShort) << bytes.toStdString();
        const SieLayoutFault fault = FindCompanyFileFault(folder.Path());
        EXPECT_EQ(fault.line, line) << bytes.toStdString();
        EXPECT_EQ(fault.cutShort, cutShort) << bytes.toStdString();
    }
}

// A number whose check digit does not agree, or a person's number given for a company, is named in the same words wherever it is
// checked; a right one, and an empty one, is not.
TEST(OrgNumberFault, NamesANumberThatIsWrongForTheCompanysForm)
{
    const struct {
        const char* number;
        CompanyType type;
        const char* fault; // the start of the words, or none
    } cases[] = {{"557111-0918", CompanyType::LimitedCompany, "Organisationsnumret 557111-0918 har fel kontrollsiffra"},
                 {"165571-0918", CompanyType::LimitedCompany, "Organisationsnumret 165571-0918 har fel kontrollsiffra"},
                 {"559162-1958", CompanyType::LimitedCompany, "Organisationsnumret 559162-1958 har fel kontrollsiffra"},
                 {"800122-7522", CompanyType::LimitedCompany, "800122-7522 är ett personnummer. Ett aktiebolag"},
                 {"800412-1235", CompanyType::Partnership, "800412-1235 är ett personnummer. Ett handels- eller kommanditbolag"},
                 {"559999-0016", CompanyType::SoleTrader, "559999-0016 är ett organisationsnummer. En enskild firma"},
                 {"55999-0016", CompanyType::LimitedCompany, "55999-0016 är inget giltigt"},
                 {"559999-0016", CompanyType::LimitedCompany, nullptr},
                 {"5599990016", CompanyType::LimitedCompany, nullptr},
                 {"969876-5436", CompanyType::Partnership, nullptr},
                 {"800412-1235", CompanyType::SoleTrader, nullptr},
                 {"19800412-1235", CompanyType::SoleTrader, nullptr},
                 {"", CompanyType::LimitedCompany, nullptr}};
    for (const auto& [number, type, fault] : cases) {
        const QString said = OrgNumberFault(QString::fromUtf8(number), type);
        // The rows without a fault need a check of their own, because each text starts with an
        // empty one and a fault named by mistake would pass.
        if (fault)
            EXPECT_TRUE(said.startsWith(QString::fromUtf8(fault))) << number << ": " << said.toStdString();
        else
            EXPECT_TRUE(said.isEmpty()) << number << ": " << said.toStdString();
    }
}

namespace {

// An economic association shares the type "Aktiebolag, ekonomisk förening" with the aktiebolag. Its own form text tells them apart,
// as a SIE file's #FTYP or the company page sets it; without one, the organisation number's group digit 7 does.
TEST(CompanyForm, TellsAnAssociationFromAnAktiebolag)
{
    const struct {
        CompanyType type;
        QString form, number;
        bool association;
    } cases[] = {{CompanyType::LimitedCompany, "", "559999-0016", false},
                 {CompanyType::LimitedCompany, "", "769999-0011", true},
                 {CompanyType::LimitedCompany, "Ekonomisk förening", "559999-0016", true},
                 {CompanyType::LimitedCompany, "Bostadsrättsförening", "", true},
                 {CompanyType::LimitedCompany, "AB", "769999-0011", false},
                 {CompanyType::LimitedCompany, "Aktiebolag", "769999-0011", false},
                 {CompanyType::LimitedCompany, "", "", false},
                 {CompanyType::NonProfit, "Ideell förening", "802999-0010", false},
                 {CompanyType::Partnership, "Ekonomisk förening", "769999-0011", false}};
    for (const auto& [type, form, number, association] : cases) {
        CKHAppData company;
        company.KundTyp = type;
        company.FtgTyp = form;
        // Two of the rows have no number, so an empty one must be let through.
        company.OrgNr.SetText(number, EmptyOrgNo::Allowed);
        EXPECT_EQ(IsEconomicAssociation(company), association) << form.toStdString() << " " << number.toStdString();
    }
    // The codes are read without regard to case. A housing association gets the same form text as
    // other economic associations, and codes that get no form text give an empty one.
    const std::pair<QString, QString> sieTypes[] = {
        {"EK", "Ekonomisk förening"}, {"brf", "Ekonomisk förening"}, {"AB", "Aktiebolag"}, {"E", ""}, {"HB", ""}, {"I", ""}};
    for (const auto& [code, form] : sieTypes)
        EXPECT_EQ(CompanyFormOfSieType(code), form) << code.toStdString();
}

// A foundation shares the type "Ideell förening, stiftelse" with the non-profit association. Only its form text tells them apart, as a
// SIE file's #FTYP "S" or a text that names a "stiftelse" gives it: a name that holds the word says nothing, and nor does the type of
// another company.
TEST(CompanyForm, TellsAFoundationFromANonProfitAssociation)
{
    const struct {
        CompanyType type;
        QString form, name;
        bool foundation;
    } cases[] = {{CompanyType::NonProfit, "Stiftelse", "Stiftelsen Hedvig Ahlgrens Minnesfond", true},
                 {CompanyType::NonProfit, "s", "", true},
                 {CompanyType::NonProfit, " Insamlingsstiftelse ", "", true},
                 {CompanyType::NonProfit, "", "Stiftelsen Hedvig Ahlgrens Minnesfond", false},
                 {CompanyType::NonProfit, "Ideell förening", "Stiftelsens vänner", false},
                 {CompanyType::NonProfit, "SF", "", false},
                 {CompanyType::LimitedCompany, "Stiftelse", "", false},
                 {CompanyType::Partnership, "S", "", false}};
    for (const auto& [type, form, name, foundation] : cases) {
        CKHAppData company;
        company.KundTyp = type;
        company.FtgTyp = form;
        company.FtgNamn = name;
        EXPECT_EQ(IsFoundation(company), foundation) << form.toStdString() << " " << name.toStdString();
    }
    for (const QStringView code : {u"S", u"s", u" S "})
        EXPECT_EQ(CompanyFormOfSieType(code), "Stiftelse") << code.toString().toStdString();
}

// A foundation's board takes the place of the meeting where the result is decided, and "Stiftelsen" speaks for "Företaget".
TEST(CompanyForm, PutsAnAktiebolagsWordsInAFoundationsWholeWordsOnly)
{
    // The ending and the capital follow the word replaced: "årsstämmans" becomes "styrelsens" and
    // "Årsstämman" becomes "Styrelsen". "Annual general meeting" is replaced as one phrase, so
    // that "annual" is not left before "board". The last rows must come back unchanged, since
    // "moderbolaget" and "Moderföretaget" hold the words only as part of a longer one and mean
    // another company.
    const std::pair<QString, QString> cases[] = {
        {"Till årsstämmans förfogande står:", "Till styrelsens förfogande står:"},
        {"Årsstämman har att behandla följande ansamlade förlust:", "Styrelsen har att behandla följande ansamlade förlust:"},
        {"Företaget bedriver den verksamhet som anges i bolagsordningen och har sitt säte i Uppsala.",
         "Stiftelsen bedriver den verksamhet som anges i stadgarna och har sitt säte i Uppsala."},
        {"Företaget har inte bedrivit någon verksamhet under räkenskapsåret.",
         "Stiftelsen har inte bedrivit någon verksamhet under räkenskapsåret."},
        {"Till bolagsstämman i Minnesfonden", "Till styrelsen i Minnesfonden"},
        {"en rättvisande bild av bolagets ställning", "en rättvisande bild av stiftelsens ställning"},
        {"At the disposal of the annual general meeting:", "At the disposal of the board:"},
        {"To the general meeting of the fund", "To the board of the fund"},
        {"The company carries on the business stated in its articles of association.",
         "The foundation carries on the business stated in its statutes."},
        {"Styrelsen föreslår följande disposition:", "Styrelsen föreslår följande disposition:"},
        {"Fordringar hos moderbolaget", "Fordringar hos moderbolaget"},
        {"Moderföretaget har sitt säte i Umeå.", "Moderföretaget har sitt säte i Umeå."}};
    for (const auto& [company, foundation] : cases)
        EXPECT_EQ(InFoundationWords(company), foundation);
}

TEST(CompanyForm, PutsAnAktiebolagsWordsInAnAssociationsWholeWordsOnly)
{
    // Phrases have to be matched before the words in them: "Minskning av aktiekapital" becomes
    // "Återbetalning av insatser", not a reduction of "medlemsinsatser", and
    // "årsstämma/bolagsstämma" becomes a single "föreningsstämma" rather than the same word twice.
    // A heading broken by a hyphen and a line break is found as well and keeps its break in the
    // new word. English words in capitals get a replacement in capitals.
    const std::pair<QString, QString> cases[] = {
        {"Till årsstämmans förfogande står:", "Till föreningsstämmans förfogande står:"},
        {"Företaget bedriver den verksamhet som anges i bolagsordningen.", "Föreningen bedriver den verksamhet som anges i stadgarna."},
        {"Företaget har inte bedrivit någon verksamhet.", "Föreningen har inte bedrivit någon verksamhet."},
        {"The company carries on the business stated in its articles of association.",
         "The association carries on the business stated in its statutes."},
        {"Moderföretaget har sitt säte i Umeå.", "Moderföretaget har sitt säte i Umeå."},
        {"Aktie-\r\nkapital", "Medlems-\r\ninsatser"},
        {"Minskning av aktiekapital", "Återbetalning av insatser"},
        {"Aktiekapital", "Medlemsinsatser"},
        {"Utdelas till aktieägarna", "Utdelas till medlemmarna"},
        {"Fordringar hos moderbolaget", "Fordringar hos moderbolaget"},
        {"At the disposal of the annual general meeting:", "At the disposal of the annual meeting of the association:"},
        {"approved at the Annual General Meeting", "approved at the Annual Meeting of the Association"},
        {"Datum för årsstämma/bolagsstämma saknas.", "Datum för föreningsstämma saknas."},
        {"Balanserat resultat", "Balanserat resultat"}};
    for (const auto& [company, association] : cases)
        EXPECT_EQ(InAssociationWords(company), association);
}

} // namespace

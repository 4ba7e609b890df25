#include "report/annual/print/Signatures.h"

#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/values/StrUtil.h"
#include "closing/model/Books.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/print/ReportPen.h"

#include <algorithm>
#include <span>
#include <utility>

namespace {

// What the user typed in the signatures' table, in the report's language: a place's name or a date that was given no English keeps
// its Swedish, and so does one whose English side still holds the template's field or blank line, as a closing typed into before
// the English side followed the Swedish may.
QString InLanguage(const QString& swedish, const QString& english, Language language)
{
    const QString own = english.trimmed();
    const bool field = own.size() > 1 && own.startsWith(u'#') && own.endsWith(u'#');
    const bool blankLine = !own.isEmpty() && own.count(u'_') == own.size();
    return language == Language::English && !own.isEmpty() && !field && !blankLine ? english : swedish;
}

// Those who sign side by side: one or two.
using Pair = std::span<const SignerLine>;

std::vector<Pair> InPairs(const QList<SignerLine>& lines)
{
    std::vector<Pair> pairs;
    for (qsizetype first = 0; first < lines.size(); first += 2)
        pairs.emplace_back(lines.data() + first, std::min<qsizetype>(2, lines.size() - first));
    return pairs;
}

QString NameOf(const SignerLine& person)
{
    return person.firstName + u' ' + person.surname;
}

// The pieces in lines that fit between the columns, joined by the blank that parted them; a piece wider than the room stands alone.
QStringList JoinedBetween(const ReportPen& pen, const QStringList& pieces, int left, int right)
{
    QStringList lines;
    QString line;
    for (const QString& piece : pieces) {
        const QString longer = line.isEmpty() ? piece : line + u' ' + piece;
        if (!line.isEmpty() && pen.out.FitText(longer, left, right) != longer)
            lines << std::exchange(line, piece);
        else
            line = longer;
    }
    return lines << line;
}

// The text in lines that fit between the columns: broken after a comma where it has one, as between a signer's roles, and between
// words within a part that is still too wide.
QStringList WrappedBetween(const ReportPen& pen, const QString& text, int left, int right)
{
    if (pen.out.FitText(text, left, right) == text)
        return {text};
    QStringList parts = text.split(QStringLiteral(", "), Qt::SkipEmptyParts);
    for (qsizetype part = 0; part + 1 < parts.size(); ++part)
        parts[part] += u',';
    QStringList lines;
    for (const QString& line : JoinedBetween(pen, parts, left, right))
        lines << (pen.out.FitText(line, left, right) == line ? QStringList{line}
                                                             : JoinedBetween(pen, line.split(u' ', Qt::SkipEmptyParts), left, right));
    return lines;
}

// A text too long for its column, as the title "Chairman of the Board, Managing Director" beside another signer, goes on over as many
// lines as it needs instead of running into the text beside it.
std::vector<QStringList> SidesOf(const ReportPen& pen, Pair pair, int secondColumn, const auto& textOf)
{
    constexpr int gap = 2; // per cent of the width between the texts
    std::vector<QStringList> sides;
    for (size_t side = 0; side < pair.size(); ++side) {
        const int left = int(side) * secondColumn;
        const int right = side + 1 < pair.size() ? secondColumn - gap : 100;
        sides.push_back(WrappedBetween(pen, textOf(pair[side]), left, right));
    }
    return sides;
}

qsizetype LineCount(const std::vector<QStringList>& sides)
{
    return std::ranges::max(sides, {}, &QStringList::size).size();
}

void PrintSideBySide(ReportPen& pen, Pair pair, int secondColumn, const auto& textOf)
{
    const std::vector<QStringList> sides = SidesOf(pen, pair, secondColumn, textOf);
    for (qsizetype line = 0; line < LineCount(sides); ++line) {
        for (size_t side = 0; side < sides.size(); ++side)
            if (line < sides[side].size())
                pen.out.PrintTextAt(int(side) * secondColumn, sides[side][line]);
        pen.out.LineFeed();
    }
}

QString TitleOf(const ReportPen& pen, const SignerLine& person)
{
    return pen.Choose(person.swedishTitle, person.englishTitle);
}

void PrintTitles(ReportPen& pen, Pair pair, int secondColumn)
{
    PrintSideBySide(pen, pair, secondColumn, [&](const SignerLine& person) { return TitleOf(pen, person); });
}

// The lines that the pair's titles take beyond one, which the pair keeps on its page with the rest of it.
int ExtraTitleLines(const ReportPen& pen, Pair pair, int secondColumn)
{
    return int(LineCount(SidesOf(pen, pair, secondColumn, [&](const SignerLine& person) { return TitleOf(pen, person); }))) - 1;
}

// Line by line, which an RTF document needs.
void SpaceLines(ReportPen& pen, int count)
{
    for (int line = 0; line < count; ++line)
        pen.Space();
}

// Room to sign in, which stays with the names below it even at the top of a page.
void PrintRoomToSign(ReportPen& pen, int lines)
{
    for (int line = 0; line < lines; ++line)
        pen.out.LineFeed();
}

namespace Digital {

constexpr int secondColumn = 50, ruleLength = 38;

void PrintSigners(ReportPen& pen, const QList<SignerLine>& lines, int roomAboveFirst)
{
    constexpr int roomBetween = 3, linesOfPair = 3;
    int room = roomAboveFirst;
    for (const Pair pair : InPairs(lines)) {
        pen.out.EnsureLinesFit(room + linesOfPair + ExtraTitleLines(pen, pair, secondColumn));
        PrintRoomToSign(pen, std::exchange(room, roomBetween));
        for (int side = 0; side < std::ssize(pair) && pen.IsDigitalK3() && !pen.out.IsRtf(); ++side)
            pen.out.DrawRuleLine(side * secondColumn, side * secondColumn + ruleLength);
        PrintSideBySide(pen, pair, secondColumn, NameOf);
        PrintTitles(pen, pair, secondColumn);
    }
}

QString DissentText(const ReportPen& pen)
{
    const QString pronoun = pen.closing.auditors.ChooseByCount("Jag", "Vi");
    const auto with = [&](const QString& word) {
        return ReplaceSubstring(pen.closing.auditNoteDeviationText, u"Jag (Vi)", word, Qt::CaseInsensitive, 1);
    };
    const QString swedish = with(pronoun);
    const QString standard = TranslateAuditorStatement(swedish);
    return pen.Choose(swedish, standard != swedish ? standard : with(pen.closing.auditors.ChooseByCount("I", "We")));
}

void PrintSignatures(ReportPen& pen, const CReportAlt* alt)
{
    constexpr int roomForBoard = 4, roomForAuditors = 2, linesOfAuditorsNote = 10, spaceBelowFirm = 150;
    const CBaseBokfData& closing = pen.closing;
    PrintSigners(pen, closing.signers.GetLines(), roomForBoard - 1);
    pen.Space();
    if (!closing.HasAuditor())
        return;
    SpaceLines(pen, closing.signers.GetCount() % 2 == 0 ? 3 : 1);
    pen.out.EnsureLinesFit(linesOfAuditorsNote);
    const QString date = closing.auditReportDate.HasDate() ? closing.auditReportDate.ToStringFullYear() : QString();
    pen.out.PrintTextAt(0, closing.auditors.GetReportSubmittedText(pen.language) + u' ' + date, NewLine::Yes);
    if (IsDissentSignatureAlt(alt) && !closing.auditNoteDeviationText.isEmpty())
        pen.out.PrintTextAt(0, DissentText(pen), NewLine::Yes);
    if (const QString firm = closing.auditFirmName; closing.IsAuditFirmChosen() && !firm.isEmpty()) {
        pen.Space();
        pen.out.PrintTextAt(0, firm, NewLine::Yes);
        pen.Space(spaceBelowFirm - 100);
    }
    PrintSigners(pen, closing.auditors.GetLines(), roomForAuditors);
}

} // namespace Digital

namespace Paper {

constexpr int secondColumn = 45, ruleLength = 40;
constexpr int linesOfPair = 9;

void SetBodyFont(ReportPen& pen, FontStyles added = {})
{
    const CArTextStyle style = pen.GetStyle(TextKind::Body);
    pen.out.SetFont(style.font, style.size, style.GetFontStyles() | added);
}

void PrintNames(ReportPen& pen, Pair pair, const QString& label)
{
    constexpr int roomToSign = 3;
    pen.out.EnsureLinesFit(linesOfPair + ExtraTitleLines(pen, pair, secondColumn));
    pen.Space();
    SetBodyFont(pen, FontStyle::Bold);
    PrintSideBySide(pen, pair, secondColumn, [&](const SignerLine&) { return label; });
    SetBodyFont(pen);
    PrintRoomToSign(pen, roomToSign);
    // The line to sign on, above the name.
    for (int side = 0; side < std::ssize(pair) && !pen.out.IsRtf(); ++side)
        pen.out.DrawRuleLine(side * secondColumn, side * secondColumn + ruleLength);
    PrintSideBySide(pen, pair, secondColumn, NameOf);
}

// An årsbokslut that names no signer keeps a line for the one who keeps the books to sign on by hand.
void PrintBlankSignature(ReportPen& pen)
{
    constexpr int roomToSign = 3;
    pen.out.EnsureLinesFit(linesOfPair);
    PrintRoomToSign(pen, roomToSign);
    pen.out.PrintTextAt(0, QString(40, u'_'), NewLine::Yes);
    pen.out.PrintTextAt(0, pen.Choose("Underskrift och namnförtydligande", "Signature and name in block letters"), NewLine::Yes);
    pen.Space();
}

void PrintBoard(ReportPen& pen)
{
    const QList<SignerLine> board = pen.books.company.Board.GetBoardSignatoryLines();
    if (board.isEmpty() && pen.books.closing.reportKind == ReportKind::AnnualAccounts)
        return PrintBlankSignature(pen);
    for (const Pair pair : InPairs(board)) {
        PrintNames(pen, pair, pen.Choose("Underskriven av:", "Signed by:"));
        PrintTitles(pen, pair, secondColumn);
        pen.Space();
    }
}

// The auditors' endorsement refers to their report. Where the date of the report is not typed yet, the sentence stands with a line
// for the auditor to date by hand, as a report with an auditor is never signed without it; its pronoun follows the auditors entered.
void PrintAuditorsNote(ReportPen& pen, const SigningValues& values, bool auditorsEntered)
{
    constexpr int blankLength = 20;
    const CRevisorHandler& auditors = pen.closing.auditors;
    const QString subject = auditorsEntered ? pen.Choose(auditors.ChooseByCount("Min", "Vår"), auditors.ChooseByCount("My", "Our"))
                                            : pen.Choose("Min (vår)", "My (our)");
    const QString sentence = values.wording == SigningValues::Wording::Deviating
                                 ? subject + pen.Choose(" revisionsberättelse avviker från standardutformningen ",
                                                        " auditor's report deviates from the standard wording ")
                                 : subject + pen.Choose(" revisionsberättelse har lämnats ", " auditor's report was submitted ");
    const QString date = values.reportText.isEmpty() ? QString(blankLength, u'_') : pen.formulas.ExpandFields(values.reportText);
    SetBodyFont(pen, FontStyle::Bold);
    pen.out.PrintTextAt(0, sentence + date, NewLine::Yes);
    SetBodyFont(pen);
    pen.Space();
    if (!values.deviation.isEmpty()) {
        pen.PrintParagraph(EscapeMarkup(values.deviation), pen.GetStyle(TextKind::Body));
        pen.Space();
    }
}

// Of several auditors the principal one is named under its own name, wherever the board list put it, and once.
void PrintAuditors(ReportPen& pen, const QList<SignerLine>& auditors)
{
    bool principalNamed = auditors.size() < 2;
    for (const Pair pair : InPairs(auditors)) {
        PrintNames(pen, pair, pen.Choose("Påtecknad av:", "Endorsed by:"));
        PrintTitles(pen, pair, secondColumn);
        for (int side = 0; side < std::ssize(pair) && !principalNamed; ++side)
            if (pair[side].principal) {
                pen.out.PrintTextAt(side * secondColumn, pen.Choose("Huvudansvarig revisor", "Principal auditor"), NewLine::Yes);
                principalNamed = true;
            }
        pen.Space();
    }
}

} // namespace Paper
} // namespace

void PrintSigningSection(ReportPen& pen, const CRepTabell& table, const CReportAlt* alt)
{
    constexpr int placeAndDateRow = 1, halfLine = 50;
    pen.SetFont(pen.GetRowStyle(table, 0));
    pen.Space(halfLine);
    const auto cell = [&](int column) {
        return InLanguage(table.GetCellText(column, placeAndDateRow), table.GetCellEnglishText(column, placeAndDateRow), pen.language);
    };
    pen.out.PrintTextAt(0, pen.formulas.ExpandFields(cell(0) + u' ' + cell(1)), NewLine::Yes);
    Digital::PrintSignatures(pen, alt);
}

bool IsDissentSignatureAlt(const CReportAlt* alt)
{
    return alt && SameId(alt->name, u"Underskrifter, årsredovisning vid avvikelse revisorspåteckning");
}

QString TranslateAuditorStatement(const QString& swedish)
{
    const Bilingual subjects[] = {{"Jag", "I"}, {"Vi", "We"}};
    const Bilingual opinions[] = {{"avstyrkt", "do not recommend"}, {"varken till- eller avstyrkt", "neither recommend nor not recommend"}};
    const Bilingual statements[] = {{"resultaträkningen och balansräkningen", "income statement and balance sheet are"},
                                    {"resultaträkningen", "income statement is"},
                                    {"balansräkningen", "balance sheet is"}};
    const QString sentence = swedish.endsWith(u'.') ? swedish : swedish + u'.';
    for (const Bilingual& subject : subjects)
        for (const Bilingual& opinion : opinions)
            for (const Bilingual& statement : statements)
                if (SameId(sentence,
                           QString("%1 har i denna %2 att %3 fastställs.").arg(subject.swedish, opinion.swedish, statement.swedish)))
                    return QString("%1 %2 that the %3 adopted.").arg(subject.english, opinion.english, statement.english);
    return swedish;
}

bool IsValueOfBothLanguages(QStringView key)
{
    // The paper report's keys, and the elements of the digital report's place and date.
    return IsOneOfIds(key,
                      {u"UndertecknandeAvArsredovisningOrt", u"UndertecknandeAvArsredovisningDatum", u"UndertecknandeArsredovisningOrt",
                       u"UndertecknandeArsredovisningDatum", u"RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning",
                       u"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning", u"RevisionensAvslutandeOrt",
                       u"RevisionensAvslutandeDatum", u"ValtRevisionsbolagsnamn"});
}

SigningValues ReadSigningValues(const CRepTabell& table, SignatureBlock block, Language language)
{
    const bool withBoard = block == SignatureBlock::BoardAndAuditors;
    constexpr QStringView standardKey = u"RevisorspateckningRevisionsberattelseLamnatsEnligtStandardutformning";
    constexpr QStringView deviatingKey = u"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformning";
    SigningValues values;
    for (const CRepTabellRad& row : table.Rows()) {
        const QString key = row.GetKey();
        const QString value = InLanguage(row.GetCellText(1), row.GetCellEnglishText(1), language);
        if (SameId(key, withBoard ? u"UndertecknandeAvArsredovisningOrt" : u"RevisionensAvslutandeOrt")) {
            values.place = value;
        } else if (SameId(key, withBoard ? u"UndertecknandeAvArsredovisningDatum" : u"RevisionensAvslutandeDatum")) {
            values.date = value;
        } else if (SameId(key, u"ValtRevisionsbolagsnamn")) {
            values.auditFirm = value;
        } else if (withBoard && SameId(key, u"RevisorspateckningRevisionsberattelseLamnatsAvvikerStandardutformningUpplysning")) {
            values.deviation = value;
        } else if (withBoard && IsOneOfIds(key, {standardKey, deviatingKey}) && !value.isEmpty()) {
            values.reportText = value;
            values.wording = SameId(key, standardKey) ? SigningValues::Wording::Standard : SigningValues::Wording::Deviating;
        }
    }
    return values;
}

void PrintSignatureBlocks(ReportPen& pen, const CRepTabell& table, SignatureBlock block)
{
    using namespace Paper;
    constexpr int linesBetweenParts = 3, linesOfPlaceAndDate = 2, linesOfAuditorsNote = 6;
    const SigningValues values = ReadSigningValues(table, block, pen.language);
    // A company without an auditor has no one to endorse the report, whoever its contact list still holds from earlier years.
    const QList<SignerLine> auditors = pen.closing.auditors.GetLines();
    SetBodyFont(pen);
    pen.out.EnsureLinesFit(linesOfPlaceAndDate + linesOfPair);
    // An årsbokslut names no seat of a board: without a place typed, the line says what to write on it.
    if (pen.books.closing.reportKind == ReportKind::AnnualAccounts && pen.formulas.ExpandFields(values.place).trimmed().isEmpty())
        pen.out.PrintTextAt(0, pen.Choose("Ort och datum: ", "Place and date: ") + pen.formulas.ExpandFields(values.date), NewLine::Yes);
    else
        pen.out.PrintTextAt(0, pen.formulas.ExpandFields(values.place + u' ' + values.date), NewLine::Yes);
    pen.Space();
    if (block == SignatureBlock::BoardAndAuditors) {
        PrintBoard(pen);
        SpaceLines(pen, linesBetweenParts);
        if (!values.reportText.isEmpty() || !auditors.isEmpty()) {
            pen.out.EnsureLinesFit(linesOfAuditorsNote + linesOfPair);
            PrintAuditorsNote(pen, values, !auditors.isEmpty());
        }
    }
    if (const QString firm = pen.formulas.ExpandFields(values.auditFirm); !firm.isEmpty())
        pen.out.PrintTextAt(0, pen.Choose("Valt revisionsbolag: ", "Elected audit firm: ") + firm, NewLine::Yes);
    SpaceLines(pen, linesBetweenParts);
    PrintAuditors(pen, auditors);
}

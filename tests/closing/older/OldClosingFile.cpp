/*
 * Writes closings the way earlier versions stored them, so that tests can read old files of a
 * chosen version. WriteInto puts the result in a closing folder: the data file and, depending on
 * version and content, a template and an account table. DataFile sends one Bytes buffer through
 * the fields in file order, and the helpers above it add the function rows, accounts, blocks and
 * company. The data carry no field names, so a field is known by its position alone. One field too
 * many or too few shifts what follows, and the order of the calls is the format itself.
 */
#include "OldClosingFile.h"

#include "Util/Platform/CodePage.h"
#include "closing/model/fixtures/LegacyFiles.h"
#include "support/TestFiles.h"

#include <QFile>

namespace {

// Stands before each block from version 13 on. Written low byte first, it appears in the file as
// 78 56 34 12.
constexpr int frameMarker = 0x12345678;

// A growing buffer that knows the version it is written for. The writing methods return the buffer
// itself, so that consecutive fields can be chained in file order.
class Bytes {
public:
    explicit Bytes(int version) : version(version) {}

    Bytes& Int(qint32 value) { return Raw(value, 4); }
    Bytes& Short(qint16 value) { return Raw(value, 2); }
    // A text of the record file: its length, its characters and a NUL.
    Bytes& Text(const QString& text)
    {
        // The length leaves out the NUL and counts characters, so it equals the number of bytes
        // only in a code page with one byte per character. "QVD" becomes 03 00, the three letters
        // and 00; an empty text still takes three bytes.
        Short(qint16(text.size()));
        bytes += EncodeText(text) + '\0';
        return *this;
    }
    Bytes& Texts(const QStringList& texts)
    {
        for (const QString& text : texts)
            Text(text);
        return *this;
    }
    // Written only by a version that holds it.
    Bytes& Since(int first, const std::function<void(Bytes&)>& write)
    {
        // The first version is included. The callback gets this same buffer, so its fields land in
        // place, and a nested Since tests the same version again.
        if (version >= first)
            write(*this);
        return *this;
    }
    Bytes& Append(const QByteArray& more)
    {
        bytes += more;
        return *this;
    }

    const int version;
    QByteArray bytes;

private:
    // Low byte first. Short(300) gives 2C 01, and a negative value keeps its sign when shifted, so
    // Short(-1) gives FF FF.
    Bytes& Raw(qint64 value, int size)
    {
        for (int byte = 0; byte < size; ++byte)
            bytes.append(char(value >> 8 * byte));
        return *this;
    }
};

// Fills in one amount, in the second row, and one name, in the first; the other texts are empty.
// Before version 100 a fixed choice of five rows is written, later all of them.
void WriteFunctionRows(Bytes& file, const OldClosing& closing)
{
    const int v = file.version;
    // Up to version 30 in the user's number format.
    const QString stored = v <= 30 ? QString(closing.functionAmount).replace('.', ',') : closing.functionAmount;
    // Up to version 30 stored already has a comma for its point, so 12.50 is written as 12,50.
    const auto amount = [&](int row) { return row == 1 ? stored : QString(); };
    const auto name = [&](int row) { return row == 0 ? closing.functionName : QString(); };
    if (v < 100) {
        // Rows 2, 4, 5, 6 and 7, counted from 1.
        for (const int row : {1, 3, 4, 5, 6})
            file.Texts({amount(row), QString()});
        // Versions 38 to 99 hold 20 names although there are just five pairs of amounts.
        file.Since(38, [&](Bytes& names) {
            for (int text = 0; text < 20; ++text)
                names.Text(name(text));
        });
        return;
    }
    // 22 rows in versions 100 to 142, 23 from 143. The names follow in a loop of their own because
    // they come after the amounts of all rows.
    const int rows = v < 143 ? 22 : 23;
    for (int row = 0; row < rows; ++row) {
        file.Texts({amount(row), QString()});
        file.Since(174, [](Bytes& flag) { flag.Int(0); });
    }
    for (int row = 0; row < rows; ++row)
        file.Text(name(row));
}

// Called from two places in DataFile: before the blocks from version 77, after them in versions 26
// to 76. The two conditions must not overlap, or the accounts would be written twice.
void WriteAccounts(Bytes& file, const OldClosing& closing)
{
    file.Int(0); // no specification texts
    // Before version 75 the accounts are in KONTO.DBF, which WriteInto writes under the same
    // limit.
    if (file.version < 75)
        return;
    file.Int(int(closing.accounts.size()));
    for (const OldAccount& account : closing.accounts) {
        file.Int(account.number).Text(account.name).Int(account.baseAccount).Int(0).Int(0).Text(account.balance);
        if (file.version < 80)
            file.Texts({"", "", ""}); // sums of the oldest files
        file.Texts({"", account.previousBalance, ""}).Int(1).Int(0).Int(0).Int(0).Int(0);
    }
}

// One block with a single filled cell, its amount. Several numbers grew from two bytes to four,
// most of them at version 23, so the length of the record depends on the version.
QByteArray BlockRecord(int version, const OldBlock& block, int index)
{
    Bytes record(version);
    record.Short(qint16(index)).Short(0).Short(0).Short(-1).Short(-1).Int(block.appendixNumber).Int(-1);
    if (version >= 23)
        record.Int(0);
    else
        record.Short(0);
    record.Append(QByteArray(48, '\0'));
    record.Since(24, [](Bytes& pages) { pages.Int(1); });
    // Encoded beforehand because its size is written ahead of it. Unlike in Text, that size
    // includes the NUL: "100" is stored with 4.
    const QByteArray amount = EncodeText(block.amount) + '\0';
    record.Short(1);
    if (version >= 23)
        record.Int(block.amountCell);
    else
        record.Short(qint16(block.amountCell));
    record.Short(10).Short(qint16(amount.size())).Append(amount);
    // Has the width of the cell number above, which changes at the same version.
    if (version >= 23)
        record.Int(-1);
    else
        record.Short(-1);
    // The state of a single-page appendix.
    record.Text(block.appendixNumberText).Short(1).Short(0).Short(1);
    // This number grew later than the others: two bytes up to version 100, four from 101.
    if (version <= 100)
        record.Short(0);
    else
        record.Int(0);
    record.Texts({"", ""}).Short(0).Short(0).Short(0);
    for (int spare = 0; spare < 6; ++spare)
        record.Short(0);
    record.Text("").Int(-1).Text("");
    record.Since(63, [](Bytes& flag) { flag.Short(0); });
    record.Int(0);
    return record.bytes;
}

// The index counts from 0 in the order of the blocks. Before version 13 a record follows its kind
// directly, without a length, and a kind of -1 ends the list.
void WriteBlocks(Bytes& file, const OldClosing& closing)
{
    int index = 0;
    if (file.version < 13) {
        for (const OldBlock& block : closing.blocks)
            file.Short(qint16(block.kind)).Append(BlockRecord(file.version, block, index++));
        file.Short(-1);
        return;
    }
    for (const OldBlock& block : closing.blocks) {
        const QByteArray record = BlockRecord(file.version, block, index++);
        // The stored length is the size of the record plus 4, so a record of 200 bytes is
        // announced as 204.
        file.Int(frameMarker).Short(1).Short(qint16(block.kind)).Short(1).Int(int(record.size()) + 4).Append(record);
    }
    // The end is a frame with kind -1, with neither length nor record.
    file.Int(frameMarker).Short(1).Short(-1);
}

void WriteCompany(Bytes& file, const OldClosing& closing)
{
    file.Texts({closing.customerNumber, closing.orgNumber, "", closing.companyName, "Storgatan 1", "123 45 Ort"});
    // Postal code and town also remain together in the text above, so from version 82 they are
    // stored twice.
    file.Since(82, [](Bytes& place) { place.Texts({"123 45", "Ort"}); });
    file.Texts({"", "", "", ""});
    // The numbers continue the count of a file from version 82: six texts, two and four make
    // twelve, so this run begins with the 13th and holds 17.
    for (int text = 13; text <= 29; ++text)
        file.Text("");
    file.Since(72, [](Bytes& place) { place.Text(""); });
    file.Text("");
    // The slots grew with the versions: four texts from 43, five at 72, six from 73 and eight from
    // 90 to 113. From version 114 a single number takes their place.
    if (file.version >= 43 && file.version <= 113) {
        file.Texts({"Anna Berg", "", "", ""});
        file.Since(72, [](Bytes& slot) { slot.Text(""); });
        file.Since(73, [](Bytes& slot) { slot.Text(""); });
        file.Since(90, [](Bytes& names) { names.Texts({"", ""}); });
    }
    file.Since(114, [](Bytes& board) { board.Int(0); });
    file.Since(41, [&](Bytes& name) { name.Text(closing.companyName); });
    file.Since(126, [](Bytes& logo) { logo.Text(""); });
    file.Since(85, [](Bytes& values) { values.Int(0); });
}

} // namespace

// The calls follow the positions in the file, not the version numbers, since later versions also
// put new fields between old ones. Sorting the lines by version would break the layout.
QByteArray OldClosing::DataFile() const
{
    Bytes file(version);
    file.Text("QVD").Int(version);
    file.Since(51, [&](Bytes& mode) { mode.Int(savedStandalone); });
    file.Text("2025");
    // From version 40 these three are in the company part near the end instead, so a file has them
    // in one place or the other.
    if (version < 40)
        file.Texts({customerNumber, orgNumber, companyName});
    file.Since(162, [](Bytes& agm) { agm.Text(""); });
    file.Since(176, [](Bytes& audit) { audit.Text(""); });
    file.Since(178, [](Bytes& deviation) { deviation.Text(""); });
    file.Texts({yearStart, yearEnd});
    file.Since(7, [&](Bytes& previous) { previous.Texts({previousStart, previousEnd}); });
    file.Since(161, [](Bytes& earlier) { earlier.Texts({"2023-01-01", "2023-12-31", "2022-01-01", "2022-12-31"}); });
    file.Since(92, [&](Bytes& filing) { filing.Int(electronicK2Filing); });
    file.Since(94, [](Bytes& alternatives) { alternatives.Int(0); });
    file.Since(54, [](Bytes& suffixes) { suffixes.Texts({"", ""}); });
    file.Since(99, [&](Bytes& rules) { rules.Int(framework).Int(0); });
    file.Since(132, [](Bytes& english) { english.Int(0); });
    file.Since(144, [](Bytes& keys) { keys.Int(0); });
    file.Since(20, [&](Bytes& ends) { ends.Texts({yearEnd, previousEnd}); });
    file.Since(161, [](Bytes& ends) { ends.Texts({"2023-12-31", "2022-12-31"}); });
    file.Int(closingKind).Int(2).Int(2).Text("").Text(voucherSeries).Int(1);
    file.Since(59, [&](Bytes& unbooked) { unbooked.Int(1).Text(unbookedSeries).Int(1); });
    file.Int(0).Int(0);
    file.Since(115, [](Bytes& employees) { employees.Int(0); });
    file.Int(0);
    file.Since(5, [](Bytes& numbered) { numbered.Int(1); });
    // The rounding rows: the 1st, 2nd, 3rd, 4th, 6th and 5th.
    file.Int(roundingRow);
    // A file before version 8 has one of these rows, versions 8 to 34 two, 35 to 49 four and later
    // ones six. roundingRow goes into the 1st and the 4th, and the rest are -1.
    file.Since(50, [](Bytes& row) { row.Int(-1); });
    file.Since(8, [](Bytes& row) { row.Int(-1); });
    file.Since(35, [&](Bytes& rows) { rows.Int(roundingRow).Int(-1); });
    file.Since(50, [](Bytes& row) { row.Int(-1); });
    file.Int(0).Int(0);
    file.Since(49, [](Bytes& unit) { unit.Int(0); });
    file.Since(81, [](Bytes& unit) { unit.Int(0); });
    file.Since(137, [](Bytes& unit) { unit.Int(0); });
    file.Since(141, [](Bytes& placement) { placement.Int(1); });
    file.Since(192, [](Bytes& index) { index.Int(0); });
    file.Since(6, [&](Bytes& rows) { WriteFunctionRows(rows, *this); });
    file.Since(56, [](Bytes& link) { link.Text("").Int(0); });
    file.Since(11, [](Bytes& chosen) { chosen.Int(1); });
    file.Since(10, [](Bytes& setup) { setup.Int(0).Int(0).Int(0); });
    file.Since(53, [](Bytes& kind) { kind.Int(0); });
    file.Since(177, [](Bytes& auditor) { auditor.Int(0).Int(1).Text(""); });
    // These two versions alone have the number, which Since cannot express because it has no upper
    // limit.
    if (version == 112 || version == 113)
        file.Int(0);
    file.Since(19, [&](Bytes& locks) { locks.Int(closingLocked).Int(0).Texts({"", ""}); });
    file.Since(29, [](Bytes& note) { note.Text(""); });
    file.Since(109, [](Bytes& note) { note.Text(""); });
    file.Since(42, [](Bytes& captions) { captions.Texts({"Bruttoresultat", "Gross profit"}); });
    file.Since(65, [](Bytes& flag) { flag.Int(0); });
    file.Since(66, [](Bytes& flag) { flag.Int(0); });
    file.Since(71, [](Bytes& flag) { flag.Int(1); });
    file.Since(73, [](Bytes& date) { date.Text("2025-03-01"); });
    file.Since(76, [](Bytes& type) { type.Int(0); });
    file.Since(102, [](Bytes& program) { program.Int(0); });
    file.Since(119, [](Bytes& type) { type.Int(0); });
    file.Since(84, [](Bytes& selection) { selection.Int(0); });
    file.Since(86, [](Bytes& stamps) {
        for (int stamp = 0; stamp < 14; ++stamp)
            stamps.Text("");
    });
    file.Since(87, [](Bytes& stamp) { stamp.Text(""); });
    file.Since(88, [](Bytes& linked) { linked.Text(""); });
    file.Since(91, [](Bytes& shares) { shares.Text(""); });
    file.Since(95, [](Bytes& stamps) { stamps.Texts({"", ""}); });
    file.Since(96, [](Bytes& stamps) { stamps.Texts({"", ""}); });
    file.Since(136, [](Bytes& done) { done.Int(0); });
    file.Since(156, [](Bytes& digital) { digital.Int(0); });
    file.Since(164, [](Bytes& submission) { submission.Int(0); });
    file.Since(165, [](Bytes& results) { results.Texts({"", "", ""}); });
    // Ten numbers in five pairs, -1 throughout.
    file.Since(78, [](Bytes& recent) {
        for (int pair = 0; pair < 5; ++pair)
            recent.Int(-1).Int(-1);
    });

    file.Since(77, [&](Bytes& accounts) { WriteAccounts(accounts, *this); });
    file.Since(79, [](Bytes& transactions) {
        transactions.Int(0);
        transactions.Since(125, [](Bytes& lists) { lists.Int(0).Int(0); });
    });
    file.Since(121, [](Bytes& vouchers) {
        vouchers.Int(0);
        vouchers.Since(125, [](Bytes& lists) { lists.Int(0).Int(0); });
    });
    file.Since(83, [](Bytes& actions) { actions.Int(0).Int(0); });
    file.Since(109, [](Bytes& actions) { actions.Int(0); });
    // A second heading with the version again, ahead of the blocks.
    file.Text("SBT").Int(version).Int(0);
    WriteBlocks(file, *this);
    // Ends at 76 because from 77 the accounts were already written above, before the transactions.
    if (version >= 26 && version <= 76)
        WriteAccounts(file, *this);
    file.Since(40, [&](Bytes& company) { WriteCompany(company, *this); });
    file.Since(84, [](Bytes& marks) { marks.Int(0); });
    return file.bytes;
}

// The first row holds the column names, and the values below must keep the same order. The last
// column is "1" for each account.
QByteArray OldClosing::AccountTable() const
{
    QList<QStringList> rows{{"KONTONR", "KONTONAMN", "BASKONTO", "BOKSALDO", "FGSALDO", "INGARBRRR"}};
    for (const OldAccount& account : accounts)
        rows.append({QString::number(account.number), account.name, QString::number(account.baseAccount), account.balance,
                     account.previousBalance, "1"});
    return DbfTable(rows);
}

// A row becomes a group of lines: its keyword, with the text in quotes if it has one, its level,
// then the interval and the side where given, and "#SLUT" with an empty line. A row without a code
// and with side 0 takes four lines.
QByteArray OldClosing::CombinedTemplate() const
{
    QStringList lines{"#VERSION 1"};
    for (const OldTemplateRow& row : combinedTemplate) {
        lines << (row.text.isEmpty() ? u'#' + row.keyword : QStringLiteral("#%1 \"%2\"").arg(row.keyword, row.text))
              << QStringLiteral("#NIVÅ %1").arg(row.level);
        if (!row.code.isEmpty())
            lines << "#INTERVALL " + row.code;
        if (row.side != 0)
            lines << QStringLiteral("#SALDO %1").arg(row.side);
        lines << "#SLUT" << QString();
    }
    lines << "#FILSLUT";
    return EncodeText(lines.join("\r\n") + "\r\n");
}

// closingFolder has to end with a slash, since the file names are joined straight onto it. Without
// template rows no TrBmall.bin is written, and one already in the folder stays.
void OldClosing::WriteInto(const QString& closingFolder) const
{
    // No version that wrote these files kept last year's opening balances beside them: the folder's own are of another chart.
    QFile::remove(closingFolder + "bin/FgIb.bin");
    WriteTestFile(closingFolder + "bin/BlkData.bin", DataFile());
    if (!combinedTemplate.isEmpty())
        WriteTestFile(closingFolder + "bin/TrBmall.bin", CombinedTemplate());
    if (version < 75)
        WriteTestFile(closingFolder + "KONTO.DBF", AccountTable());
}

/*
 * Shows the yearly rates in a grid, lets the user edit or download them, and writes them back as
 * text. LoadRateTable turns the file into rows of whole millionths, the grid edits these in per
 * cent, and FormatRateFile makes the file's text from them. Edits stay in memory until OK, which
 * saves only when the grid's `changed` flag is set and then reloads the rates that the books use.
 */
#include "closing/ui/rates/ProcDlg.h"

#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "Util/Platform/Version.h"
#include "app/base/FrameServices.h"
#include "closing/model/ProgramFolders.h"
#include "closing/store/BokfData.h"
#include "closing/ui/download/Download.h"

#include <cmath>

namespace {

// A rate of 1, that is 100 per cent, is held as 1000000. Whole numbers keep repeated loading and
// saving from drifting.
constexpr qint64 millionth = 1000000;
constexpr int splitYear = 2013;

// The year is read from the first four characters of the file version. Outside 2000 to 2038, or
// when they are no number, the limit becomes the largest int, so that no record counts as later.
int LastKnownYear()
{
    const int programYear = GetProgramVersionString(u"FileVersion").left(4).toInt();
    return programYear >= 2000 && programYear <= 2038 ? programYear : std::numeric_limits<int>::max();
}

// "31,42" for 314200 millionths shown as per cent: trailing zeros and a bare comma go.
QString PercentText(qint64 millionths)
{
    // The sign is set apart because the whole part alone would lose it: -5000 millionths give
    // "-0,5".
    const qint64 hundredfold = millionths * 100;
    QString text = QString("%1%2,%3")
                       .arg(hundredfold < 0 ? "-" : "")
                       .arg(std::abs(hundredfold) / millionth)
                       .arg(std::abs(hundredfold) % millionth, 6, 10, QChar(u'0'));
    // The comma stops the loop, so 100 per cent goes from "100,000000" to "100," and then "100",
    // not "1".
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u','))
        text.chop(1);
    return text;
}

} // namespace

// The file's form, with a point and six decimals: 314200 gives "0.314200". A missing value gives
// "#".
QString FormatRateValue(std::optional<qint64> millionths)
{
    if (!millionths)
        return QStringLiteral("#");
    const qint64 value = *millionths;
    return QString("%1%2.%3")
        .arg(value < 0 ? "-" : "")
        .arg(std::abs(value) / millionth)
        .arg(std::abs(value) % millionth, 6, 10, QChar(u'0'));
}

// Each row holds its values from the newest year backwards, so an index is the distance from
// newestYear: with 2015 as the newest, index 2 is 2013.
RateTable LoadRateTable(const CConstantHandler& rates, const QString& path)
{
    RateTable table;
    table.newestYear = rates.GetMaxYear();
    const int oldest = rates.GetMinYear();
    for (int id = 0; id < constantCount; ++id) {
        RateRow& row = table.rows.emplace_back();
        row.id = id;
        row.description = rates.GetText(id);
        // A year that the file lacks stays empty, so that a save does not turn it into a rate of 0.
        for (int year = table.newestYear; year >= oldest && year > 0; --year) {
            const auto constant = static_cast<Constant>(id);
            row.values.push_back(rates.HasValue(constant, year) ? std::optional(std::llround(rates.GetValue(constant, year) * millionth))
                                                                : std::nullopt);
        }
    }
    // The records that loading drops, so that a save keeps them.
    if (const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : ReadWholeFile(path)) {
        const int lastYear = LastKnownYear();
        // Trimming also removes the carriage return of each line. Lines whose first field names no
        // known constant, such as the descriptions, are passed over.
        for (const QString& line : DecodeText(*bytes).split(u'\n')) {
            const QString record = line.trimmed();
            const auto constant = CConstantHandler::FindConstantNumber(SieGetField(record, 0).mid(1));
            if (constant && SieGetFieldLong(record, 1).GetValue() > lastYear)
                table.laterRecords[static_cast<int>(*constant)].append(record);
        }
    }
    return table;
}

// For each constant: its description, the kept later records, then its years from the newest down,
// and a blank line. Years without a value are left out.
QByteArray FormatRateFile(const RateTable& table)
{
    QString text;
    for (const RateRow& row : table.rows) {
        text += QString("#Text \"%1\"\r\n").arg(row.description);
        for (const QString& record : table.laterRecords.contains(row.id) ? table.laterRecords.at(row.id) : QStringList())
            text += record + QStringLiteral("\r\n");
        const QString name = CConstantHandler::GetConstantName(static_cast<Constant>(row.id));
        for (size_t index = 0; index < row.values.size(); ++index)
            if (row.values[index])
                text += QString("#%1 %2 %3\r\n")
                            .arg(name)
                            .arg(table.newestYear - static_cast<int>(index))
                            .arg(FormatRateValue(row.values[index]));
        text += u"\r\n";
    }
    return EncodeText(text);
}

QString CProcGridData::GetColumnTitle(int col) const
{
    return col == 0 ? QStringLiteral("Värde (%)") : QString::number(YearOfColumn(col));
}

// Rows 0 to 3 apply only in 2013, and rows 4 and 5 in every year but that one. The rows after them
// apply in all years.
bool CProcGridData::IsCellNotApplicable(int row, int col) const
{
    if (col == 0)
        return false;
    const bool splitColumn = YearOfColumn(col) == splitYear;
    return (row <= 3 && !splitColumn) || ((row == 4 || row == 5) && splitColumn);
}

QString CProcGridData::GetCellText(int row, int col) const
{
    if (row < 0 || row >= static_cast<int>(table.rows.size()) || col < 0 || col >= GetColCount())
        return {};
    const RateRow& rate = table.rows[static_cast<size_t>(row)];
    // Column 0 must be dealt with before the values are read, since column 1 holds index 0.
    if (col == 0)
        return QString("%1.  %2").arg(row + 1).arg(rate.description);
    if (IsCellNotApplicable(row, col))
        return QStringLiteral("-");
    const std::optional<qint64>& value = rate.values[static_cast<size_t>(col - 1)];
    return value ? PercentText(*value) : QString();
}

bool CProcGridData::IsCellReadOnly(int row, int col) const
{
    return col == 0 || IsCellNotApplicable(row, col) || !Frame().IsDocumentOpen() || Frame().Data().books.closing.IsLockedOrReadOnly();
}

bool CProcGridData::SetCellText(int row, int col, const QString& text)
{
    // This test also rules out column 0, which would give the index -1 below.
    if (IsCellReadOnly(row, col) || row >= static_cast<int>(table.rows.size()))
        return false;
    // Typed per cent become a fraction: 31,42 is 31420000 millionths, plus 50 and divided by 100
    // gives 314200. Halves round away from zero, for negative values too.
    std::optional<qint64>& value = table.rows[static_cast<size_t>(row)].values[static_cast<size_t>(col - 1)];
    // An emptied cell leaves the year without a value, which the forms name as missing.
    CNum6 percent;
    if (text.trimmed().isEmpty())
        value.reset();
    else if (!percent.Parse(text.trimmed())) {
        // The cell keeps what it held; the user is told why the value did not take, and corrects what was typed.
        PMessageBoxWarning(u"Felaktigt tal angivet. Ange värdet i procent, till exempel 31,42.");
        // EndWithOK asks for this refused text and keeps the dialog open while it is there.
        KeepRefusedText();
        return false;
    } else // held as a fraction: a hundredth of what is shown, rounded at the sixth decimal
        value = (percent.Millionths() >= 0 ? percent.Millionths() + 50 : percent.Millionths() - 50) / 100;
    changed = true;
    InvalidateGrid();
    return true;
}

CProcDlg::CProcDlg()
{
    const QString path = GetRatesFilePath(rateFileName.toString(), RatesFileUse::Read);
    rates.Load(path);
    table = LoadRateTable(rates, path);
}

void CProcDlg::Build()
{
    using namespace ui;
    SetTemplate(185, u"Procentsatser/belopp");
    SetLayout(Column{Stretch(Grid(Rates, grid).MinSize(110, 24)),
                     Buttons{Button(Update, u"&Uppdatera från internet", [this] { OnUpdateFromInternet(); }), Spring(), Ok(u"&OK", IdOk),
                             Cancel(u"Avbryt"), Help()}});
    RememberPosition();
}

bool CProcDlg::SaveFile(const QString& path)
{
    if (path.isEmpty() || !WriteFileSafely(path, FormatRateFile(table))) {
        PMessageBox(u"Kan inte spara", u"OK", BoxIcon::Warning);
        return false;
    }
    // Cleared only after a successful write, so that after a failure the next OK tries again.
    grid.changed = false;
    return true;
}

// Replaces the whole table, including edits not yet saved. A failed download returns before that
// and leaves the table alone.
void CProcDlg::OnUpdateFromInternet()
{
    const QString downloaded = books.closing.MakeBinFolderPath(rateFileName.toString());
    if (!DownloadRatesFile(downloaded)) {
        PMessageBox(u"Importen misslyckades.", u"OK", BoxIcon::Warning);
        return;
    }
    CConstantHandler fetched;
    fetched.Load(downloaded);
    table = LoadRateTable(fetched, downloaded);
    // Nothing has reached the rates file yet; the flag makes OK write it.
    grid.changed = true;
    grid.InvalidateGrid();
    PMessageBoxInfo(u"Importen klar");
}

void CProcDlg::EndWithOK()
{
    // A value that a cell refused stays there to be put right, and the dialog open.
    grid.ValidateCurrentCell();
    if (grid.HoldsRefusedText())
        return;
    // Tested after the validation above, which may itself take in a last value and set the flag.
    if (grid.changed) {
        if (!SaveFile(GetRatesFilePath(rateFileName.toString(), RatesFileUse::Write)))
            return;
        // The order counts: the file is written, the books read it again, and then the headers are
        // updated. A failed save returns earlier, with the dialog still open.
        books.rates.Load();
        Frame().Data().blocks.UpdateAllHeaders();
    }
    CVallkorBaseDialog::EndWithOK();
}

void RegisterRatesWorksheet(FrameServices& frame)
{
    // A new dialog for each call, so its constructor reads the rates file afresh.
    frame.commands.Add(Cmd::Rates, [] { CProcDlg().DoModal(); });
}

// The worksheet "Procentsatser/belopp": the rates and amounts of the rate file, one row a constant and one column a year, and the
// writer of the rate file. Values are held as millionths of what they mean; the worksheet shows them multiplied by 100.
#pragma once

#include "Util/PUtil/grid/PGridData.h"
#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/model/ConstantHandler.h"

#include <optional>

class FrameServices;

struct RateRow {
    int id = 0;
    QString description;
    std::vector<std::optional<qint64>> values; // newest year first; none for a year that the file lacks, which is not written
};

struct RateTable {
    int newestYear = 0;
    std::vector<RateRow> rows; // all 51 constants, by id
    // Records of years after the program's own, which loading leaves out; written back as they stand, by constant.
    std::map<int, QStringList> laterRecords;

    int YearCount() const { return rows.empty() ? 0 : static_cast<int>(rows.front().values.size()); }
};

RateTable LoadRateTable(const CConstantHandler& rates, const QString& path);
// The file, in Windows-1252: for each constant its description, then one record a year from the newest down, for the years that
// have a value.
QByteArray FormatRateFile(const RateTable& table);
// "0.314200"; "#" for an invalid value.
QString FormatRateValue(std::optional<qint64> millionths);

class CProcGridData : public CPGridData {
public:
    static constexpr int shownRows = constantsOnWorksheet;

    explicit CProcGridData(RateTable& table) : table(table) {}

    int GetRowCount() const override { return shownRows; }
    int GetColCount() const override { return table.YearCount() + 1; }
    QString GetColumnTitle(int col) const override;
    bool HasColumnHeaders() const override { return true; }
    QString GetCellText(int row, int col) const override;
    bool SetCellText(int row, int col, const QString& text) override;
    bool IsCellReadOnly(int row, int col) const override;
    /// A rate is text to the editor but read as a number: copied cells would run into one, 15 and 30 into 1530.
    bool PastesOneNumber(int row, int col) const override { return col > 0 && row >= 0; }
    bool SortsOnHeaderClick() const override { return false; }
    int GetMinColumnWidth(int col) const override { return col == 0 ? 290 : 50; }
    int YearOfColumn(int col) const { return table.newestYear - col + 1; }
    bool IsCellNotApplicable(int row, int col) const;

    bool changed = false;

private:
    RateTable& table;
};

class CProcDlg : public CVallkorBaseDialog {
public:
    enum Control { Rates = 1164, Update = 8003 };

    // Reads the rate file of the rates folder.
    CProcDlg();

    RateTable& Table() { return table; }
    CProcGridData& GridData() { return grid; }
    // Writes the rate file through the safe replace. False after "Kan inte spara".
    bool SaveFile(const QString& path);
    void OnUpdateFromInternet();
    void EndWithOK() override;

protected:
    void Build() override;

private:
    CConstantHandler rates;
    RateTable table;
    CProcGridData grid{table};
};

void RegisterRatesWorksheet(FrameServices& frame);

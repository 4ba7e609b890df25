// Where a grid writes an exported table: cells separated by tabs and rows ended by CR LF, to a text file or the clipboard.
#pragma once

#include "Util/PUtil/values/PTypeInfo.h"

#include <QString>

#include <memory>

class SafeFile;

enum class ExportMode {
    TextFile = 0,
    Clipboard = 1,
    Spreadsheet = 2, ///< The caller writes the file; only the decimal point comes from here.
    None = 3,
};

class CPExport {
public:
    enum class Ask { IfUnnamed, Always };

    explicit CPExport(ExportMode mode = ExportMode::None);
    ~CPExport();

    /// False when the user cancels. `defaultExtension` is like "*.txt". An existing file stays until Close replaces it.
    static bool ChooseFileName(QString& path, Ask ask, QStringView defaultExtension, QStringView filter, QStringView title);

    bool Open(const QString& path = {});
    void AddCell(QStringView text);
    /// A number is written without grouping. False, and no cell, for a type that cannot be exported.
    bool AddValue(QStringView text, TypeId type);
    bool EndRow();
    /// Writes the file or fills the clipboard. False when that failed.
    bool Close();

    int GetRowCount() const { return rows; }
    char16_t GetDecimalChar() const;

private:
    bool HasOutput() const { return mode == ExportMode::TextFile || mode == ExportMode::Clipboard; }

    ExportMode mode;
    std::unique_ptr<SafeFile> file;
    QString buffer;
    int rows = 0;
    bool rowBegun = false;
};

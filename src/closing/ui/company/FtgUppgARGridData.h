// "Övriga fält": the further fields of the company details, name and value, which report texts can use by name. Edits go to the
// report's field table at once, and mark the rubrics that use the field; the company record gets its copy through StoreFields.
#pragma once

#include "Util/PUtil/grid/PGridData.h"
#include "closing/model/KHAppData.h"

class CArFieldMan;
class CReportCtrl;

/// One further field.
using CFieldValue = CUserValue;

class CFtgUppgARGridData : public CPGridData {
public:
    /// Refreshes the report's field table and loads the grid from it.
    CFtgUppgARGridData(CReportCtrl& report, CKHAppData& company);

    /// Set once the page has shown its controls: only then do edits mark rubrics and StoreFields write to the field table.
    bool pageReady = false;

    void Load();
    void StoreFields();
    const QList<CFieldValue>& Fields() const { return fields; }

    /// The names of the fixed company details, which the grid never shows.
    static bool IsCompanyFieldName(QStringView name);

    int GetRowCount() const override { return int(fields.size()) + 1; }
    QString GetCellText(int row, int col) const override;
    bool IsCellReadOnly(int row, int col) const override;
    bool SetCellText(int row, int col, const QString& text) override;
    bool AreTitlesBold() const override { return true; }
    bool HideHorzScrollBar() const override { return true; }

private:
    bool Exists(const QString& name) const;
    void CheckField(const QString& name) const;

    CReportCtrl& report;
    CArFieldMan& fieldManager;
    CKHAppData& company;
    QList<CFieldValue> fields;
};

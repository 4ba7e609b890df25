#pragma once

// One stored version of kind "BF" of a fiscal year in the data component, whose accounts and balances go to the client's account
// import. Modal, or embedded as a step of a guide: "<< &Föregående" steps back, OK or the next button imports. Template 164 is the
// guide's step, 165 the update from the bureau product.

#include "app/base/dialogs/BaseDialog.h"

#include <memory>

class CBokfData;
class CDvxData;
class QTreeWidget;

class CDvxDataDlg : public CBaseDialog {
public:
    static constexpr int guideTemplate = 164, updateTemplate = 165;
    enum Result { Previous = 1413 };

    CDvxDataDlg(CBokfData& data, int templateId, QWidget* parent = nullptr);
    ~CDvxDataDlg() override;

    bool FillVersionList();
    void EndWithOK() override;

    QString yearKey;
    QString firstRange;
    QString secondRange;
    QString caption;
    std::unique_ptr<CDvxData> client; // made when the creator gives none
    QString chosenVersion;
    bool embedded = false;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void OnPrevious();
    void OnVersionSelChange();

    CBokfData& data;
    int templateId;
    QTreeWidget* list = nullptr;
};

// The text shortened with "..." until it fits the width in the font's measure; as given when nothing is left to shorten.
QString TruncateToColumnWidth(const QString& text, const QFontMetrics& metrics, int width);

// The dialog of the report font: the face and body size that the printed reports share.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"

class CPCombo;
class CPEditCtrl;
class QLabel;

class CReportSetup : public CPDialog2 {
    Q_OBJECT
public:
    explicit CReportSetup(QWidget* parent = nullptr);

    // Opens the dialog on the present report font, and sets it on OK. True for OK.
    static bool Edit(QWidget* parent = nullptr);
    // The size as the dialog reads it: an optional sign and leading digits, without thousands separators; 0 without a number.
    static int ReadSize(const QString& text);
    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlCommitted(int id) override;

private:
    void RefreshSample();

    QString presetFace;
    CPCombo* faces = nullptr;
    CPEditCtrl* size = nullptr;
    QLabel* sample = nullptr;
};

// The page of the new-closing guide that chooses the source of the closing: empty, or carried over from an earlier one.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "closing/ui/start/GuidePage.h"

class CPList;

/// An empty closing, or one carried over from an earlier closing of the company.
class CStartGuide0 : public CStartGuidePage {
public:
    enum Choice { Empty = 2710, FromEarlier = 2711 };

    explicit CStartGuide0(QWidget* parent = nullptr);
    void EndWithOK() override;

    /// In: the company folder. Out, with FromEarlier: the chosen closing's folder.
    QString folder;
    CDInt choice{Empty};
    /// The whole name of the chosen closing.
    QString chosenClosing;
    bool IsBasedOnEarlier() const { return choice.GetValue() == FromEarlier; }

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlChanged(int id) override;

private:
    bool IsChosenClosingFolder() const;

    CPList* list = nullptr;
    QString companyFolder;
};

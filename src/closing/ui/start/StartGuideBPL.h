// The page of the new-closing guide that chooses the base chart.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "closing/model/ClosingKinds.h"
#include "closing/ui/start/GuidePage.h"

/// The base chart. Page 123 proposes accounts from it for a chart entered by hand; page 124 names the base of an imported chart.
class CStartGuideBPL : public CStartGuidePage {
public:
    enum Choice { Bas95 = 2605, Bas = 2053, Ne = 2054 };
    static constexpr int manualTemplate = 123;
    static constexpr int importedTemplate = 124;

    explicit CStartGuideBPL(int templateId, QWidget* parent = nullptr);

    CDInt choice{Bas};
    CDInt proposeAccounts{1};
    /// Set by the command: a closing carried over keeps its accounts.
    bool basedOnEarlier = false;

    void SetChartType(ChartType type);
    ChartType GetChartType() const;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    int templateId;
};

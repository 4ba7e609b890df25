// The pages of the new-closing guide with a button to the chart of accounts or the mapping table, and its last page.
#pragma once

#include "closing/mapping/MappingTable.h"
#include "closing/ui/start/GuidePage.h"

class CKontoHanterare;

/// What a button page hands on with Cmd::GuideChart and Cmd::GuideMappingTable: whose mapping table it is, as the closing is not
/// stored yet.
struct GuideTables {
    MappingOwner owner;
    QString closingName;
    // The chart shows the accounts in use at first: after an import those are what there is to check.
    bool usedAccountsFirst = true;
};

/// The pages that let the user look at the chart of accounts (126) and the mapping table (127) before going on, and the last page (128).
class CStartGuideKnapp : public CStartGuidePage {
public:
    static constexpr int chartTemplate = 126;
    static constexpr int mappingTemplate = 127;
    static constexpr int finishTemplate = 128;

    explicit CStartGuideKnapp(int templateId, QWidget* parent = nullptr);

    /// Set by the command before the page opens.
    GuideTables tables;
    /// Cleared when the mapping table was left with OK.
    bool mappingUnchecked = true;

    /// Whether an account with a balance lacks its base account, so that the mapping table opens by itself.
    static bool HasUnmappedBalances(const CKontoHanterare& accounts);

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void OpenTable();

    int templateId;
};

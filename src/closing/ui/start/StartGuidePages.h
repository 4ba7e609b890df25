// The pages of the new-closing guide other than the basic data: the company, the source of the closing, the source of the chart of
// accounts, the base chart, and the pages with a button to the chart or the mapping table.
#pragma once

#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DOrgNo.h"
#include "Util/PUtil/values/DString.h"
#include "closing/mapping/MappingTable.h"
#include "closing/model/ClosingKinds.h"
#include "closing/ui/start/CompanyRegister.h"
#include "closing/ui/start/GuidePage.h"

class CKontoHanterare;
class CPCombo;
class CPList;
class CPRadio;

/// Chooses a company of the data folder, or names a new one. Standalone only.
class CStartGuideBolag : public CStartGuidePage {
public:
    enum Choice { CreateNew = 2889, ChooseExisting = 2892 };

    explicit CStartGuideBolag(QWidget* parent = nullptr);
    void EndWithOK() override;

    // Set by the command before the page opens.
    QString dataFolder;
    QString rowToSelect; ///< Emptied once used.
    QString lastCompany; ///< The folder name of the company opened last.

    // The results, after IdOk.
    CDInt choice{ChooseExisting};
    QString companyPath;
    QString companyFolder; ///< The organisation number.
    QString companyName;
    CompanyType companyType = CompanyType::None;
    bool IsNewCompany() const { return choice.GetValue() == CreateNew; }

protected:
    void Build() override;
    void OnInitDialog() override;
    void OnCtrlChanged(int id) override;

private:
    void UpdateControls();

    CDOrgNo orgNumber;
    CDString name;
    CDInt typeIndex{0};
    QList<CompanyEntry> companies;
    CPList* list = nullptr;
    CPRadio* existing = nullptr;
};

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

/// Where the accounts come from.
class CStartGuide2 : public CStartGuidePage {
public:
    enum Choice { FromBureau = 2744, FromSie = 2608, FromAccountingProgram = 2609, Manual = 2611 };

    explicit CStartGuide2(QWidget* parent = nullptr);
    CDInt choice{FromSie};
    /// The accounting program can be chosen only where one is installed.
    bool accountingProgramInstalled = false;
    bool manualEntryAvailable = true;

protected:
    void Build() override;
};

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

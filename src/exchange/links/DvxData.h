#pragma once

// The client of the data component, which keeps a register of accounting data per client and fiscal year in named versions: the
// closing's chart with its balances goes in as a version of kind "BS", and a version of kind "BF" comes out into the account import.
// The component is an object created by its class id (AutomationObject.h); the methods of its first interface are called by their
// slots, those of the second by 100 plus the slot. Without the component the client is not usable, and every operation says false.

#include "exchange/links/AutomationObject.h"
#include "exchange/sie/ImportSIEKonto.h"

class CBokfData;

namespace dvx {
constexpr QStringView classId = u"{36002F61-7FB4-11D2-91B3-00A0C9295ECE}";
constexpr int secondInterface = 100;
constexpr int maxRegisterRetries = 20;
} // namespace dvx

class CDvxData {
public:
    explicit CDvxData(CBokfData& data);
    virtual ~CDvxData();
    Q_DISABLE_COPY_MOVE(CDvxData)

    bool IsUsable() const { return usable; }
    bool OpenRegister();
    bool OpenYear(const QString& yearKey);
    bool ListVersions(const QString& yearKey, QString& versions);
    bool OpenVersion(const QString& yearKey, const QString& versionName);
    bool ReadOpenVersion(const QString& firstRange, const QString& secondRange);
    bool ReadBalanceRange(const QString& range, int kind);
    bool ExportAccounts();
    QString GetVersionName() const;
    bool StoreVersion();
    bool CanUseVersion();
    int GetChartType();
    bool SetChartType(int type);
    bool CallText10(const QString& text);
    bool CallKindBS();
    bool CallTexts31(const QString& first, const QString& second);

    // The account table that ExportAccounts hands over.
    QString AccountTable() const;
    QString YearKey() const;

    QString versionText;
    CImportSIEKonto accountImport;
    int accountsRead = 0;

private:
    bool Call(int slot, QVariantList arguments, QVariant* out = nullptr);
    void FinishExport();

    CBokfData& data;
    std::unique_ptr<IAutomationObject> component;
    bool usable = false;
    bool versionOpen = false;
};

// Takes the text before the first "\r" into the line and leaves the rest after it; true when the line is not empty.
bool SplitFirstLine(QString& text, QString& line);

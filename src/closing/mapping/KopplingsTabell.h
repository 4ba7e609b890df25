#pragma once

// The three lists that the mapping component gives a closing: the base chart with the field codes of the company's forms, the standard
// chart of the closing's chart type, and mapped accounts (the last proposals, or those of a mapping-table file).
// Load it anew when the company type, the chart type or the fiscal year has changed. A load for the same as the last one keeps the list
// that it loaded, for the component's charts do not change while the program runs; a list parsed from another text is loaded again.

#include "closing/model/BooksLinks.h"
#include "closing/model/ClosingKinds.h"

#include <QHash>
#include <QStringList>

class Books;
class MappingComponent;
struct AccountEntry;

using CKopplingsKontoInfo = BaseChartAccount;

// Where the user finds the mapping table in the menus, as the imports tell the user to look for accounts left unmapped.
inline constexpr QStringView mappingTableMenuRoad = u"Kommando - Kopplingstabell";

// A base account that is not above 0 is none.
struct CKoppladeKonto {
    int Id = 0;
    int BaseId = 0;
    int BaseIdK = 0; // for a credit balance
    QString Name{};
};

struct FieldCodes {
    int first = 0;
    int second = 0;

    bool operator==(const FieldCodes&) const = default;
};

struct BaseAccountProposal {
    int baseAccount = -1;
    FieldCodes fieldCodes{};
    QString name{};
};

struct SplitBaseAccounts {
    int debit = -1;
    int credit = -1;
};

enum class ChartLoading { Load, DoNotLoad };

class CKopplingsTabell : public IBaseChart {
public:
    explicit CKopplingsTabell(const Books& books, ChartLoading loading = ChartLoading::Load);
    CKopplingsTabell(const Books& books, ChartLoading loading, MappingComponent& component);
    Q_DISABLE_COPY_MOVE(CKopplingsTabell)

    // Proposals are asked for as for a BAS95 chart, whatever the closing's chart type.
    bool ForceBas95 = false;

    // A failure has been shown to the user, and leaves the list as it was.
    bool LoadBaseAccounts();
    bool LoadKontoplan();
    // Always forgets the earlier proposals. False, without a message, for no numbers.
    bool LoadKopplaKonto(const QList<int>& numbers);

    // Each replaces its list from Accounting XML; any other text empties it. The loads answer what these answer: true, as the
    // document that reads the text is always at hand.
    bool ParseBaseAccounts(const QString& xml);
    bool ParseKontoplan(const QString& xml);
    bool ParseKoppladeKonton(const QString& xml);

    const QList<CKopplingsKontoInfo>& BaseAccounts() const { return baseAccounts; }
    const QList<CKopplingsKontoInfo>& KontoplanAccounts() const { return chartAccounts; }
    const QList<CKoppladeKonto>& KoppladeKonton() const { return mappedAccounts; }
    std::optional<CKopplingsKontoInfo> GetBaseAccountAt(int index) const;
    std::optional<CKopplingsKontoInfo> GetKontoplanAccountAt(int index) const;

    std::optional<CKopplingsKontoInfo> FindBaseAccount(int number) const override;
    std::optional<FieldCodes> GetBaseAccountFieldCodes(int number) const;
    // Number and name of every base account, for a drop-down list.
    QStringList ListBaseAccountTexts() const;

    // These look among the mapped accounts, and answer -1 for a number that is not there.
    BaseAccountProposal GetProposedBaseAccount(int number) const;
    // Only for an account with one base account for a debit balance and one for a credit balance.
    std::optional<SplitBaseAccounts> GetProposedBaseAccounts(int number) const;
    int GetProposedDebitBaseAccount(int number) const;
    int GetProposedCreditBaseAccount(int number) const;

    // The name in the standard chart, or else in the base chart; empty when neither has the account.
    QString GetAccountName(int number) const;

private:
    void TakeBaseAccounts(const QList<AccountEntry>& entries);
    void TakeKontoplan(const QList<AccountEntry>& entries);
    void TakeKoppladeKonton(const QList<AccountEntry>& entries);
    const CKoppladeKonto* FindMappedAccount(int number) const;

    // What a list was loaded for: the company type as found, the one of the company record, the tax period and the chart type.
    struct LoadedFor {
        CompanyType type = CompanyType::None;
        CompanyType recordType = CompanyType::None;
        int taxPeriod = 0;
        QString chartType;

        bool operator==(const LoadedFor&) const = default;
    };

    const Books& books;
    MappingComponent& component;
    std::optional<LoadedFor> baseLoadedFor, chartLoadedFor;
    QList<CKopplingsKontoInfo> baseAccounts;
    QList<CKopplingsKontoInfo> chartAccounts;
    QList<CKoppladeKonto> mappedAccounts;
    QHash<int, qsizetype> basePositions;
    QHash<int, qsizetype> mappedPositions;
};

// "1910 Kassa".
QString NumberAndName(int number, const QString& name);

// The front page of the "Vallkor" group: the appendices, the actions, the closing transactions and the account summary, with the
// status of the last export of the closing transactions.
#pragma once

#include "closing/ui/program/StartPageBase.h"

struct EventStamps;

/// Page 12001, the first of the "Vallkor" group.
class CVallkorStartSidaDlg : public CStartPageBase {
public:
    enum Control {
        Title = 1411,
        Appendices = 1764,
        GeneralActions = 8073,
        Transactions = 8095,
        ExportStatus = 1138,
        AccountSummary = 1691,
        GroupPicture = 2738,
    };

    QList<FrontPageLink> GetLinks() const override;
    void RefreshData() override;

protected:
    void Build() override;
};

/// The line of the "Vallkor" front page on the last export of the closing transactions.
QString TransactionExportStatus(const EventStamps& stamps);

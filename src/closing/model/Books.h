#pragma once

// Everything of the open closing that statements, appendices and reports are computed from. They get it by reference.

#include "closing/model/AtgardHanterare.h"
#include "closing/model/BaseBokfData.h"
#include "closing/model/BooksNotices.h"
#include "closing/model/ConstantHandler.h"
#include "closing/model/FordelningsNyckel.h"
#include "closing/model/KontoHanterare.h"
#include "closing/model/TransHanterare.h"
#include "closing/model/UserSettings.h"

class Books {
public:
    Books();
    Books(const Books&) = delete;
    Books& operator=(const Books&) = delete;

    // Takes over what was read at start-up, as the company record too.
    void UseStartData(const CKHAppData& record);

    // Leaves the books as they are with no closing open.
    void Reset();

    // The standard actions of the three lists, once a run at start: the pages offer them, and old or carried-over actions take
    // their texts from them. A template that cannot be read is named in a warning and leaves its list without standard actions.
    void ReadActionTemplates();

    BooksNotices notices;
    CKHAppData startData;
    CKHAppData company; // with the board
    UserSettings settings;
    CBaseBokfData closing;
    CKontoHanterare accounts;
    CConstantHandler rates;
    CTransHanterare importedVouchers{*this, TransKind::Imported};
    CTransHanterare transactions{*this, TransKind::Closing};
    CStandardAtgardHanterare generalActions{ActionListKind::General};
    CStandardAtgardHanterare annualReportActions{ActionListKind::AnnualReport};
    CBilageAtgardHanterare appendixActions;
    CFordelningsNyckelArray distributionKeys;

    // Set when a mapping-table file has been written; the command that creates a closing reads and clears it.
    bool mappingTableSaved = false;

    // Set and owned by the layers above; null while absent.
    const IBaseChart* baseChart = nullptr;
    IAccountDialog* accountDialog = nullptr;
    IAnnualReport* annualReport = nullptr;
};

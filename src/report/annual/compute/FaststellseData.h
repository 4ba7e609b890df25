#pragma once

// What the certificate of adoption says: the meeting, what it decided about the profit or loss, and who signs.

#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDate.h"
#include "closing/model/ClosingKinds.h"

class Books;
class CReportCtrl;
class CReportRub;
struct CStyrelseKontakt;

class IFaststellseHandlerHelper {
public:
    virtual ~IFaststellseHandlerHelper() = default;
    // Positive for a profit.
    virtual CNum2 GetDispositionAmount() const = 0;
    virtual CPDate GetMeetingDate() const = 0;
    virtual bool HasIncomeStatement() const = 0;
};

// Takes the answers from the closing and its report.
class CFaststellseHandlerHelper : public IFaststellseHandlerHelper {
public:
    explicit CFaststellseHandlerHelper(const CReportCtrl& ctrl) : report(ctrl) {}

    CNum2 GetDispositionAmount() const override;
    CPDate GetMeetingDate() const override;
    bool HasIncomeStatement() const override;

private:
    const CReportCtrl& report;
};

class CFaststellseData {
public:
    explicit CFaststellseData(const Books& closingBooks) : books(closingBooks) {}
    CFaststellseData(const Books& closingBooks, const IFaststellseHandlerHelper& source) : books(closingBooks) { Fill(source); }

    void Fill(const IFaststellseHandlerHelper& source);
    // By the field's element name, in any case; "####" for an unknown one.
    QString GetFieldText(QStringView name, Language language) const;
    bool IsResultZero() const { return !amount.IsInvalid() && amount.IsZero(); }

    const Books& books;
    CNum2E amount;
    bool hasIncomeStatement = true;
    CPDate meetingDate = CPDate::Unset();
    const CStyrelseKontakt* signer = nullptr; // one of the board's contacts
};

struct CertificateChoices {
    bool approved = true;
    bool liquidator = false; // then nothing is said of the result
    QString decision{};      // what the meeting decided instead, as report text
};

bool HasLiquidator(const Books& books);
CertificateChoices GetCertificateChoices(CReportRub& certificate, const CFaststellseData& data);
bool IsManualAdoptionCertificate(CReportRub& certificate);

#pragma once

// The checks of a digital submission: basic data, dates and signers. Each adds nothing unless the report is to be submitted
// digitally; those of the signers, the seat and the place and date are made for a report on paper too, as warnings.

#include "blocks/engine/checks/CheckList.h"

#include <QHash>
#include <QSet>

#include <optional>

#include <span>

class CBokfData;

// What the collector of the digital submission has read from the annual report. Each message is tab-separated, its first field the id
// of the report's document that it is about.
struct SubmissionData {
    QSet<QString> documents;
    // Of the signatures section; a field that is there with an empty text is held as an empty text.
    QHash<QString, QString> signatureFields;
    QStringList valueWarnings, valueErrors;                          // rubric id, reference, message
    QStringList wrongCodes, rowsWithoutFirstValue, wrongDocumentIds; // rubric id, message

    // Letter case does not count.
    bool HasDocument(const QString& id) const;
};

class ISubmissionCollector {
public:
    virtual ~ISubmissionCollector() = default;
    virtual SubmissionData Collect(CBokfData& data) = 0;
};

// The digital submission's reading of the annual report (CVisitorGetData with short keys), as far as the check needs it: the ids of
// the report's documents, the messages of its checks of the values, and the place and date of the signatures, which a report on
// paper keeps in a table of keys of its own.
class ReportSubmissionCollector : public ISubmissionCollector {
public:
    SubmissionData Collect(CBokfData& data) override;
};

// An organisation number has ten digits, a personal number twelve once its century is known; the text is taken in any of the usual
// forms.
bool ValidateIdentityNumber(const QString& text, bool personalNumber);

// The routines in the order of the group.
void CheckCompanyName(CCheckList& findings, const CBokfData& data);
void CheckSignatureBeforeMeeting(CCheckList& findings, const CBokfData& data, const SubmissionData& submission);
void CheckSignatureAfterClosingDate(CCheckList& findings, const CBokfData& data, const SubmissionData& submission);
void CheckMeetingNotBeforeAuditReport(CCheckList& findings, const CBokfData& data, const SubmissionData& submission);
void CheckAuditReportAfterClosingDate(CCheckList& findings, const CBokfData& data, const SubmissionData& submission);
void CheckFiscalYearLength(CCheckList& findings, const CBokfData& data);
void CheckFiscalYearDates(CCheckList& findings, const CBokfData& data);
void CheckMeetingAfterFiscalYearEnd(CCheckList& findings, const CBokfData& data);
void CheckMeetingDateMissing(CCheckList& findings, const CBokfData& data);
// A warning, for a digital report on paper, while its certificate of adoption has no meeting to be dated with.
void CheckCertificateMeetingDate(CCheckList& findings, const CBokfData& data);
void CheckSubmissionAfterMeeting(CCheckList& findings, const CBokfData& data);
void CheckCertificateSigner(CCheckList& findings, const CBokfData& data);
void CheckAnnualReportSigners(CCheckList& findings, const CBokfData& data);
void CheckAuditorSetting(CCheckList& findings, const CBokfData& data);
void CheckDeviationText(CCheckList& findings, const CBokfData& data, const SubmissionData& submission);
void CheckPlaceAndDate(CCheckList& findings, const CBokfData& data, const SubmissionData& submission);
void CheckAuditReportDate(CCheckList& findings, const CBokfData& data, const SubmissionData& submission);
void CheckSeat(CCheckList& findings, const CBokfData& data);
void CheckMyPageEmail(CCheckList& findings, const CBokfData& data);
void CheckOrgAndPersonalNumbers(CCheckList& findings, const CBokfData& data);
// The signers, the seat and the place and date of a report that is not submitted digitally and has its signatures section.
void CheckPaperReportSignatures(CCheckList& findings, const CBokfData& data, const SubmissionData& report);
void AddSubmissionValueFinding(Severity severity, CCheckList& findings, const CBokfData& data, const QString& entry);
void AddSubmissionValueFindings(CCheckList& findings, const CBokfData& data, const SubmissionData& submission);
void CheckSubmissionValueCodes(CCheckList& findings, const CBokfData& data, const SubmissionData& submission);
void CheckSubmissionFirstColumnValues(CCheckList& findings, const CBokfData& data, const SubmissionData& submission);
void CheckSubmissionDocumentIds(CCheckList& findings, const CBokfData& data, const SubmissionData& submission);

// 1 January to 30 June of the next year is the longest.
bool IsFiscalYearLongerThan18Months(const CPDate& start, const CPDate& end);
// Start and end of this year, then of the three before it, newest first.
bool FiscalYearDatesNeedReview(std::span<const CPDateEx, 8> dates);

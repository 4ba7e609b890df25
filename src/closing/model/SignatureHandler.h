#pragma once

// The people who sign the annual report, and the auditors who sign the auditor's note.
// Both lists are views of the board contacts and the auditor settings, so they are never out of date and need no reloading.

#include "closing/model/StyrelseKontakt.h"

class CSignatureHandler {
public:
    CSignatureHandler(const CStyrelseKontaktArray& board, const ClosingSettings& closing);
    virtual ~CSignatureHandler() = default;

    virtual QList<SignerLine> GetLines() const;
    int GetCount() const;

    // An index outside the list gives an empty text, or false.
    QString GetFirstName(int index) const;
    QString GetSurname(int index) const;
    QString GetFullName(int index) const;
    QString GetTitle(int index, Language language) const;
    bool IsPrincipal(int index) const;

    // The singular is for exactly one person who does not sign for an audit firm.
    QString ChooseByCount(const QString& singular, const QString& plural) const;

protected:
    const CStyrelseKontaktArray& board;
    const ClosingSettings& closing;
};

// Empty while the company is not marked as having an auditor.
class CRevisorHandler : public CSignatureHandler {
public:
    using CSignatureHandler::CSignatureHandler;

    QList<SignerLine> GetLines() const override;
    // The English text is to be followed by the date.
    QString GetReportSubmittedText(Language language) const;
};

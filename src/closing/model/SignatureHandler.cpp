/*
 * Answers questions about signers from a list that GetLines builds afresh at each call. The
 * auditors' handler overrides that method, so the names, titles and count of the base class then
 * apply to the auditors. Both hold references to the board and the settings, which must outlive
 * them.
 */
#include "closing/model/SignatureHandler.h"

#include "Util/PUtil/values/Format.h"
#include "closing/model/ClosingSettings.h"

CSignatureHandler::CSignatureHandler(const CStyrelseKontaktArray& board, const ClosingSettings& closing) : board(board), closing(closing) {}

QList<SignerLine> CSignatureHandler::GetLines() const
{
    return board.GetBoardSignatoryLines();
}

int CSignatureHandler::GetCount() const
{
    return static_cast<int>(GetLines().size());
}

QString CSignatureHandler::GetFirstName(int index) const
{
    return GetLines().value(index).firstName;
}

QString CSignatureHandler::GetSurname(int index) const
{
    return GetLines().value(index).surname;
}

QString CSignatureHandler::GetFullName(int index) const
{
    // The range is checked here because two empty names would otherwise still give a lone space.
    return index >= 0 && index < GetCount() ? GetFirstName(index) + u' ' + GetSurname(index) : QString();
}

QString CSignatureHandler::GetTitle(int index, Language language) const
{
    const SignerLine line = GetLines().value(index);
    return language == Language::Swedish ? line.swedishTitle : line.englishTitle;
}

bool CSignatureHandler::IsPrincipal(int index) const
{
    return GetLines().value(index).principal;
}

QString CSignatureHandler::ChooseByCount(const QString& singular, const QString& plural) const
{
    // No signer at all also gives the plural, and so does one auditor who signs for a firm: "Vår",
    // not "Min".
    return GetCount() == 1 && !closing.IsAuditorAFirm() ? singular : plural;
}

QList<SignerLine> CRevisorHandler::GetLines() const
{
    return closing.HasAuditor() ? board.GetAuditorLines(closing) : QList<SignerLine>();
}

QString CRevisorHandler::GetReportSubmittedText(Language language) const
{
    if (language == Language::Swedish)
        return Format(u"%s revisionsberättelse har lämnats", ChooseByCount("Min", "Vår"));
    return Format(u"%s Audit Report was submitted on", ChooseByCount("My", "Our"));
}

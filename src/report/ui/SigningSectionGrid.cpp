/*
 * Computes the signing section as a grid with two columns. SigningSectionRows::Of places the
 * variable rows from the numbers of signers and auditors, and the functions that read, test or
 * store a cell ask it anew, so they agree as long as the closing does not change between the
 * calls. An empty text from GetSigningSectionText blanks a cell, while no value leaves it to the
 * table. Only the deviation sentence and the audit date are stored here.
 */
#include "report/ui/SigningSectionGrid.h"

#include "Util/PUtil/values/PDate.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/BaseBokfData.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/print/Signatures.h"

namespace {

// Three grid rows to each pair of people: the names, the titles and a blank line.
constexpr int rowsPerPair = 3;
constexpr int placeAndDateRow = 2;
constexpr int captionRow = 3;
constexpr int signersStart = 5;

// Two people stand side by side, so the column adds 0 or 1. With start 5, row 9 is step 3 and
// person 3 * 2 / 3 = 2, the first of the second pair; row 10 is step 4, which gives 2 again and
// shows the title.
QString BlockText(const CSignatureHandler& people, int start, int row, int col, Language language)
{
    const int step = row - start - 1;
    const int person = step * 2 / rowsPerPair + col;
    switch (step % rowsPerPair) {
    case 0: return people.GetFullName(person);
    case 1: return people.GetTitle(person, language);
    default: return {};
    }
}

} // namespace

SigningSectionRows SigningSectionRows::Of(const CBaseBokfData& closing)
{
    // Four signers take 6 rows, which puts the auditor's line at 16. Two auditors then follow row
    // 18 with the last row at 25, or, with a named firm, row 19 with the last at 26. The rows are
    // reserved even for a closing without an auditor.
    const int signerRows = closing.signers.GetCount() / 2 * rowsPerPair;
    const int auditorRows = closing.auditors.GetCount() / 2 * rowsPerPair;
    SigningSectionRows rows{.auditorsNote = signerRows + 10, .extraAuditor = std::nullopt, .auditorsStart = 0, .last = 0};
    if (closing.IsAuditFirmChosen() && !closing.auditFirmName.isEmpty())
        rows.extraAuditor = signerRows + 12;
    rows.auditorsStart = rows.extraAuditor ? *rows.extraAuditor + 1 : signerRows + 12;
    rows.last = rows.extraAuditor ? *rows.extraAuditor + auditorRows + 5 : auditorRows + signerRows + 16;
    return rows;
}

bool IsDeviationCell(const CBaseBokfData& closing, const CReportAlt* alt, int row, int col)
{
    return col == 0 && closing.HasAuditor() && IsDissentSignatureAlt(alt) && row == SigningSectionRows::Of(closing).auditorsNote + 1;
}

bool IsAuditDateCell(const CBaseBokfData& closing, int row, int col)
{
    return col == 1 && closing.HasAuditor() && row == SigningSectionRows::Of(closing).auditorsNote;
}

std::optional<QString> GetSigningSectionText(const CBaseBokfData& closing, const CReportAlt* alt, int row, int col, Language language)
{
    const SigningSectionRows rows = SigningSectionRows::Of(closing);
    // Tells whether there is an auditor; the row number of the same name is rows.auditorsNote.
    const bool auditorsNote = closing.HasAuditor();
    if (row == rows.last)
        return col == 0 ? QStringLiteral("Inställning för underskrift finns under Grunduppgifter årsredovisning.") : QString();
    if (row == placeAndDateRow)
        return std::nullopt;
    if (row == captionRow)
        return col == 0 ? QStringLiteral("Ort") : QStringLiteral("Datum");
    if (row > signersStart && row < rows.auditorsNote)
        return BlockText(closing.signers, signersStart, row, col, language);
    if (row == rows.auditorsNote) {
        if (!auditorsNote)
            return QString();
        if (col == 0)
            return closing.auditors.GetReportSubmittedText(language);
        return closing.auditReportDate.HasDate() ? closing.auditReportDate.ToStringFullYear() : QString();
    }
    if (row == rows.auditorsNote + 1) {
        if (col == 1)
            return auditorsNote ? QStringLiteral("Datum för revisionsberättelse") : QString();
        if (IsDeviationCell(closing, alt, row, col))
            return closing.auditNoteDeviationText.isEmpty() ? QStringLiteral("<Välj avvikelsetext genom att klicka här>")
                                                            : closing.auditNoteDeviationText;
        return std::nullopt;
    }
    // This is the row auditorsStart, directly above the first names, as the start was set to the
    // firm's row plus one.
    if (rows.extraAuditor && row == *rows.extraAuditor + 1)
        return col == 0 ? std::optional<QString>(closing.auditFirmName) : std::nullopt;
    if (row > rows.auditorsStart && row < rows.last)
        return BlockText(closing.auditors, rows.auditorsStart, row, col, language);
    // Negative rows are blank, and what no case has taken is left to the table.
    if (row < 0)
        return QString();
    return std::nullopt;
}

QStringList GetDeviationSentences(const CBaseBokfData& closing)
{
    // The endings begin with a blank, so the subject is joined without one.
    const QString subject = closing.auditors.ChooseByCount(QStringLiteral("Jag"), QStringLiteral("Vi"));
    QStringList sentences;
    for (const QStringView rest : {u" har i denna avstyrkt att resultaträkningen och balansräkningen fastställs.",
                                   u" har i denna avstyrkt att resultaträkningen fastställs.",
                                   u" har i denna varken till- eller avstyrkt att resultaträkningen fastställs.",
                                   u" har i denna varken till- eller avstyrkt att resultaträkningen och balansräkningen fastställs.",
                                   u" har i denna varken till- eller avstyrkt att balansräkningen fastställs.",
                                   u" har i denna avstyrkt att balansräkningen fastställs."})
        sentences << subject + rest.toString();
    return sentences;
}

bool StoreSigningSectionText(CBaseBokfData& closing, const CReportAlt* alt, int row, int col, const QString& text)
{
    if (IsDeviationCell(closing, alt, row, col)) {
        closing.auditNoteDeviationText = text;
        closing.SetModified();
        return true;
    }
    if (!IsAuditDateCell(closing, row, col))
        return false;
    // A text that is no date is refused, and the date that the report stands on stays.
    if (const QString typed = text.trimmed(); !typed.isEmpty() && !CPDate(typed).HasDate()) {
        PMessageBox(u"Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD.", u"OK", BoxIcon::Warning);
        return false;
    }
    // An empty text passes the test above and reaches SetText, whose answer becomes the result.
    const bool valid = closing.auditReportDate.SetText(text.trimmed());
    closing.SetModified();
    return valid;
}

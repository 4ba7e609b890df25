/*
 * Carries the closing's settings to or from the data file in one fixed order. TransferFields runs
 * the section functions in turn; each hands its fields to the stream, whose overloads break flags,
 * enums and controls down to an int, a text or a date for FieldWriter or FieldReader to move. No
 * names or tags go with the values, so a field's place and its version test alone tell what comes
 * next. Moving or dropping a field makes existing files read wrongly from there on.
 */
#include "closing/store/ClosingFields.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "closing/model/ClosingSettings.h"
#include "report/statements/function/RRFunkSlots.h"

namespace {

// Part of the file layout: writer and reader both count by it, so another number would misplace
// whatever follows in files already saved.
constexpr int savedRecentAppendices = 5;

// The numbers in the functions below are format versions.

void TransferDates(FieldStream& fields, ClosingSettings& closing)
{
    auto& years = closing.years;
    // The tests follow the place in the file, not the age of the field. A version 170 file has
    // agmDate here, lacks the two audit fields and goes on with the dates of years[0].
    if (fields.Since(162))
        fields(closing.agmDate);
    if (fields.Since(176))
        fields(closing.auditReportDate);
    if (fields.Since(178))
        fields(closing.auditNoteDeviationText);
    fields(years[0].start, years[0].periodEnd);
    if (fields.Since(7))
        fields(years[1].start, years[1].periodEnd);
    if (fields.Since(161))
        fields(years[2].start, years[2].periodEnd, years[3].start, years[3].periodEnd);
}

void TransferRuleSet(FieldStream& fields, ClosingSettings& closing)
{
    if (fields.Since(92))
        fields(closing.electronicK2Filing);
    if (fields.Since(94))
        fields(closing.electronicReportAlternatives);
    if (fields.Since(54))
        fields(closing.rrHeadingSuffix, closing.rrHeadingSuffixPrev);
    if (fields.Since(99))
        fields(closing.framework, closing.k2ReportAlternatives);
    if (fields.Since(132))
        fields.Flag(closing.annualReportInEnglish);
    if (fields.Since(144))
        fields.Flag(closing.distributionKeysUsed);
}

void TransferYearEnds(FieldStream& fields, ClosingSettings& closing)
{
    // The end dates stand apart from the start and periodEnd that TransferDates has already moved,
    // with the rule set in between.
    if (fields.Since(20))
        fields(closing.years[0].end, closing.years[1].end);
    if (fields.Since(161))
        fields(closing.years[2].end, closing.years[3].end);
}

void TransferBookkeeping(FieldStream& fields, ClosingSettings& closing)
{
    // An enum takes whatever number is stored, with no check here; ClosingReader::Read refuses an
    // unknown closingKind once the fields are read.
    fields(closing.closingKind, closing.legalBasis, closing.chartVersion, closing.sieSources);
    fields(closing.voucherSeries, closing.voucherStartNumber);
    if (fields.Since(59)) {
        // Reading steps over this value and leaves the setting as it was. Without the step,
        // unbookedSeries would be read from the wrong place.
        fields.Unread(closing.separateUnbookedSeries.GetValue());
        fields(closing.unbookedSeries, closing.unbookedStartNumber);
    }
    fields(closing.usesCostCentres, closing.usesProjects);
    if (fields.Since(115))
        fields(closing.usesEmployees);
    fields(closing.usesSubAccounts);
    if (fields.Since(5))
        fields(closing.mainAppendicesNumbered);
}

// The previous year has its last two the other way round.
void TransferRoundingRows(FieldStream& fields, ClosingSettings& closing)
{
    fields(closing.roundingRows.assets);
    if (fields.Since(50))
        fields(closing.roundingRows.equityAndLiabilities);
    // A version 40 file holds four values in this function: assets and incomeStatement, then the
    // same two for the previous year. Both equityAndLiabilities rows came with 50.
    if (fields.Since(8))
        fields(closing.roundingRows.incomeStatement);
    if (fields.Since(35))
        fields(closing.roundingRowsPrev.assets, closing.roundingRowsPrev.incomeStatement);
    if (fields.Since(50))
        fields(closing.roundingRowsPrev.equityAndLiabilities);
}

void TransferPresentation(FieldStream& fields, ClosingSettings& closing)
{
    fields(closing.spareSetting1, closing.spareSetting2);
    if (fields.Since(49))
        fields(closing.amountUnit);
    if (fields.Since(81))
        fields(closing.dispositionUnit);
    if (fields.Since(137))
        fields(closing.overviewUnit);
    if (fields.Since(141))
        fields(closing.overviewPlacement);
    if (fields.Since(192))
        fields(closing.functionTemplateIndex);
    if (fields.Since(6))
        fields.FunctionRows(closing);
    if (fields.Since(56))
        fields(closing.linkRefText, closing.linkRefFlag);
}

void TransferReportSetup(FieldStream& fields, ClosingSettings& closing)
{
    if (fields.Since(11))
        fields.Unread(closing.reportTypeChosen);
    if (fields.Since(10)) {
        for (CDInt* choice : {&closing.largerCompany, &closing.groupParent, &closing.groupSubsidiary})
            fields.Flag(*choice);
    }
    if (fields.Since(53))
        fields(closing.reportKind);
    if (fields.Since(177))
        fields(closing.auditorChoice, closing.hasAuditor, closing.auditFirmName);
}

void TransferWorkState(FieldStream& fields, ClosingSettings& closing)
{
    if (fields.Since(19))
        fields(closing.closingLocked, closing.annualReportLocked, closing.extraText1, closing.extraText2);
    if (fields.Since(29))
        fields(closing.actionsNote1);
    if (fields.Since(109))
        fields(closing.actionsNote2);
    if (fields.Since(42))
        fields(closing.standardGroups[0].caption, closing.standardGroups[0].englishCaption);
    if (fields.Since(65))
        fields(closing.appendixTreeFlags.incomeStatementAppendicesMade);
    if (fields.Since(66))
        fields(closing.appendixTreeFlags.makeIncomeStatementAppendices);
    if (fields.Since(71))
        fields(closing.appendixTreeFlags.incomeStatementAppendicesLast);
}

void TransferChoices(FieldStream& fields, ClosingSettings& closing)
{
    if (fields.Since(73))
        fields(closing.mappingTableDate);
    if (fields.Since(76))
        fields(closing.incomeStatementType);
    if (fields.Since(102))
        fields(closing.accountingProgram);
    if (fields.Since(119))
        fields(closing.balanceSheetType);
    if (fields.Since(84))
        fields(closing.checkPageSelection);
}

void TransferHistory(FieldStream& fields, ClosingSettings& closing)
{
    EventStamps& stamps = closing.eventStamps;
    if (fields.Since(86)) {
        // Who and when for each of seven events, in the order of this list. A new event needs a
        // version test of its own further down, as further1 has.
        for (EventStamp* stamp :
             {&stamps.closingLocked, &stamps.annualReportLocked, &stamps.exportedToPrograms, &stamps.transactionsExportedToSie,
              &stamps.transactionsExportedToBookkeeping, &stamps.auditBasisExported, &stamps.closingSent})
            fields(stamp->who, stamp->when);
    }
    if (fields.Since(87))
        fields(stamps.single);
    if (fields.Since(88))
        fields(closing.linkedCompanyPath);
    if (fields.Since(91))
        fields(closing.shareCountText);
    if (fields.Since(95))
        fields(stamps.further1.who, stamps.further1.when);
    if (fields.Since(96))
        fields(stamps.further2.who, stamps.further2.when);
    if (fields.Since(136))
        fields(closing.newYearDone);
}

void TransferSubmission(FieldStream& fields, ClosingSettings& closing)
{
    if (fields.Since(156))
        fields(closing.digitalClosing);
    if (fields.Since(164))
        fields(closing.digitalSubmission);
    if (fields.Since(165))
        fields(closing.submissionResult1, closing.submissionResult2, closing.submissionResult3);
}

} // namespace

void TransferFields(FieldStream& fields, ClosingSettings& closing)
{
    // The name is written but not taken back: reading leaves the closing the name it had.
    fields.Unread(closing.closingName.GetText());
    // Marks where some older files hold a part that this list has no field for. The base At does
    // nothing; a stream for such files has to move past the part here, before the dates.
    fields.At(FieldStream::OlderPart::Company);
    TransferDates(fields, closing);
    TransferRuleSet(fields, closing);
    TransferYearEnds(fields, closing);
    TransferBookkeeping(fields, closing);
    TransferRoundingRows(fields, closing);
    TransferPresentation(fields, closing);
    TransferReportSetup(fields, closing);
    fields.At(FieldStream::OlderPart::BoardContacts);
    TransferWorkState(fields, closing);
    TransferChoices(fields, closing);
    TransferHistory(fields, closing);
    TransferSubmission(fields, closing);
    if (fields.Since(78))
        fields.RecentAppendices(closing);
}

bool FieldStream::Since(int version) const
{
    // The writer asks this too, so a field newer than the version set in the file is left out on
    // saving as well.
    return file.GetFormatVersion() >= version;
}

void FieldStream::Transfer(bool& flag)
{
    int value = flag ? 1 : 0;
    Transfer(value);
    flag = value == 1;
}

// The three below assign only what differs, so that a save redisplays no control that the user is typing in.

void FieldStream::Flag(CDInt& value)
{
    // Any nonzero value counts as set, so a held 2 is written as 1 and the control keeps its 2.
    // Reading a 1 over it changes nothing either, while a stored 0 sets it to 0.
    const bool held = value.GetValue() != 0;
    bool stored = held;
    Transfer(stored);
    if (stored != held)
        value.SetValue(stored ? 1 : 0);
}

void FieldStream::Transfer(CDInt& value)
{
    int stored = value.GetValue();
    Transfer(stored);
    if (stored != value.GetValue())
        value.SetValue(stored);
}

void FieldStream::Transfer(CDString& text)
{
    QString stored = text;
    Transfer(stored);
    if (stored != text)
        text = stored;
}

void FieldWriter::Transfer(int& value)
{
    file.WriteInt32(value);
}

void FieldWriter::Transfer(QString& text)
{
    file.WriteString16(text);
}

void FieldWriter::Transfer(CPDate& date)
{
    // Content that is neither a date nor empty goes out as "#", so the file tells it from an empty
    // date. The reader passes that text to SetText as it stands.
    file.WriteString16(date.HasDate() || date.IsEmpty() ? date.ToStringFullYear() : QStringLiteral("#"));
}

void FieldWriter::FunctionRows(ClosingSettings& closing)
{
    RRFunkSlots(closing).Write(file);
}

// The oldest first.
void FieldWriter::RecentAppendices(ClosingSettings& closing)
{
    // The number of pairs is fixed, since value() gives a default entry past the end. With two
    // entries held, three default pairs come first, then position 1, then position 0.
    for (int position = savedRecentAppendices - 1; position >= 0; --position) {
        RecentAppendix recent = closing.recentAppendices.value(position);
        (*this)(recent.kind, recent.index);
    }
}

void FieldReader::Transfer(int& value)
{
    // No failed read is noticed here; ClosingReader::Read asks the file after the whole list has
    // run.
    value = file.ReadInt32();
}

void FieldReader::Transfer(QString& text)
{
    text = file.ReadString16();
}

void FieldReader::Transfer(CPDate& date)
{
    date.SetText(file.ReadString16());
}

void FieldReader::FunctionRows(ClosingSettings& closing)
{
    RRFunkSlots(closing).Read(file);
}

void FieldReader::RecentAppendices(ClosingSettings& closing)
{
    for (int count = 0; count < savedRecentAppendices; ++count) {
        RecentAppendix recent;
        (*this)(recent.kind, recent.index);
        // Each later pair is the more recent one, so adding them in file order rebuilds the list
        // with the latest in front.
        closing.AddRecentAppendix(recent);
    }
}

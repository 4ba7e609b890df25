// Every file that a closing keeps, damaged in every way of files/Damages.h, and opened as a user who would rather see the closing
// than lose what it holds. Each must be refused, open read-only with the file named, or open whole: then saving it writes every record
// that the damaged file still held. Nothing is written over a damaged file.

#include "files/AttackRun.h"
#include "files/Damages.h"

#include "Util/PUtil/files/SieFields.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "blocks/forms/balance/BalanceForms.h"
#include "blocks/forms/bank/BankForms.h"
#include "blocks/forms/fees/FeesForms.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "blocks/forms/pension/PensionForms.h"
#include "blocks/forms/periodisation/PeriodisationForms.h"
#include "blocks/forms/projects/ProjectForms.h"
#include "blocks/forms/realestate/RealEstateForms.h"
#include "blocks/forms/receivables/ReceivablesForms.h"
#include "blocks/forms/specification/SpecificationForms.h"
#include "blocks/forms/tax/TaxForms.h"
#include "blocks/forms/vat/VatForms.h"
#include "blocks/forms/wages/WagesForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "closing/store/lifecycle/OpenClosing.h"
#include "report/annual/fixtures/TestReport.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace {

const QString companyFile = QStringLiteral("BOLAG.BIN");
const QString reportFile = QStringLiteral("ArDok.bin");

// Read-only where offered, the cancel answer to all else.
class Cautious : public Prompter {
public:
    Cautious() : before(InstallPrompter(this)) {}
    ~Cautious() override { InstallPrompter(before); }
    Q_DISABLE_COPY_MOVE(Cautious)

    MessageAnswer ShowMessage(const MessageRequest& request) override
    {
        texts.append(request.text);
        const auto readOnly = QStringList(request.captions).replaceInStrings(u"&", u"").indexOf(u"Öppna skrivskyddat");
        return {readOnly >= 0 ? int(readOnly) + 1 : request.CancelAnswer(), request.checked};
    }

    QStringList texts;

private:
    Prompter* before;
};

// A record as the reader takes it: outside quotes a run of blanks and tabs is one blank, and both ends are trimmed.
QByteArray AsRead(QByteArray line)
{
    const std::string_view record = SieNormalizeLine(std::span<char>(line.data(), size_t(line.size())));
    return {record.data(), qsizetype(record.size())};
}

std::map<QByteArray, int> RecordCounts(const QByteArray& bytes)
{
    std::map<QByteArray, int> counts;
    for (const QByteArray& line : LinesOf(bytes)) {
        if (const QByteArray record = AsRead(line); !record.isEmpty())
            ++counts[record];
    }
    return counts;
}

// What names a record: its keyword in upper case and its first field, as a reader that takes it writes it again.
QByteArray KeyOf(const QByteArray& record)
{
    const QString line = DecodeText(record);
    return (SieGetField(line, 0).toUpper() + u'\t' + SieGetField(line, 1)).toUtf8();
}

// The records of the damaged file that the saved one lacks: of those that the sound one held too, more than the saved one has; and
// each damaged record that no record of the saved one has the name of, which the reader could not place and the save dropped. The
// marks of a file's version, a group's end and the file's end hold nothing of the user's.
QList<QByteArray> Dropped(const QByteArray& sound, const QByteArray& damaged, const QByteArray& saved)
{
    const std::map<QByteArray, int> before = RecordCounts(sound), after = RecordCounts(saved);
    QSet<QByteArray> savedKeys;
    for (const auto& [record, count] : after)
        savedKeys.insert(KeyOf(record));
    const auto isMark = [](const QByteArray& record) {
        const QString keyword = SieGetField(DecodeText(record), 0).toUpper();
        return keyword == u"#VERSION" || keyword == u"#SLUT" || keyword == u"#FILSLUT";
    };
    QList<QByteArray> dropped;
    for (const auto& [record, count] : RecordCounts(damaged)) {
        const auto inSound = before.find(record);
        const auto inSaved = after.find(record);
        const int kept = std::min(count, inSound == before.end() ? 0 : inSound->second);
        const bool fewer = kept > (inSaved == after.end() ? 0 : inSaved->second);
        if (fewer || (inSound == before.end() && !isMark(record) && !savedKeys.contains(KeyOf(record))))
            dropped.append(record.left(60));
    }
    return dropped;
}

// The program's kinds of appendix, so that each block of the data file is read by its own form.
struct Forms {
    Forms()
    {
        [[maybe_unused]] static const bool registered = [] {
            for (void (*registerForms)() :
                 {RegisterLedgerForms, RegisterReceivablesForms, RegisterWagesForms, RegisterProjectForms, RegisterPeriodisationForms,
                  RegisterTaxForms, RegisterAssetsForms, RegisterBankForms, RegisterSpecificationForms, RegisterBalanceForms,
                  RegisterFeesForms, RegisterVatForms, RegisterRealEstateForms, RegisterPensionForms})
                registerForms();
            return true;
        }();
    }
};

class SideFiles : public testing::Test {
protected:
    SideFiles()
    {
        TestReport().InstallTemplate(R"(\RUB1 "Not")");
        data.GetReport().LoadTemplateWithNewData();
        CReportDoc& report = *data.GetReport().GetDataDoc();
        CReportRub& rubric = report.AddRubric(std::make_unique<CReportRub>(report.GetContext(), "Not"));
        rubric.docId = "S2010";
        rubric.SetCurrentAlt(std::make_unique<CReportAlt>("Standard")).InsertNewText(0).SetText("Text", Language::Swedish);
        data.AddAppendix(BlockKind::Blk010, 1910, QStringLiteral("Kassa"));
        EXPECT_TRUE(data.SaveChanges() && data.GetReport().SaveIfModified());
        // A save of what was read writes the same bytes, so that a record that a later save lacks was lost, not written anew.
        data.books.closing.SetModified();
        EXPECT_TRUE(data.SaveChanges());
        for (const QString& name : QDir(data.BinPath(u"")).entryList(QDir::Files))
            names.append(name);
        names.append(companyFile);
        for (const QString& name : names)
            sound[name] = ReadTestFile(Path(name));
        EXPECT_TRUE(OpenClosing(data, data.ClosingFolder(), options).IsOpened());
        data.ResetData();
    }

    QString Path(const QString& name) const { return name == companyFile ? data.CompanyFolder() + name : data.BinPath(name); }
    void PutBack()
    {
        for (const QString& name : names)
            WriteTestFile(Path(name), sound[name]);
        // What an opening leaves beside the files: its safety copy is made from the sound closing again.
    }

    bool IsTagged(const QString& name) const { return sound[name].startsWith('#'); }

    // One damaged file opened, and whatever it leads to checked; answers a finding, or an empty text.
    QString Attack(const QString& name, const DamagedBytes& damage)
    {
        PutBack();
        WriteTestFile(Path(name), damage.bytes);
        Cautious user;
        const ReadResult result = OpenClosing(data, data.ClosingFolder(), options);
        const QString what = name + QStringLiteral(": ") + damage.what;
        QString finding;
        const bool readOnly = result.IsOpened() && data.books.closing.IsReadOnly();
        if (!result.IsOpened()) {
            ++refused;
        } else if (readOnly) {
            ++shownOnly;
            const QString told = user.texts.join(u'\n');
            if (!told.contains(name))
                finding = what + QStringLiteral(": opens read-only without naming the file: ") + user.texts.join(u" | ");
            else if (const QString file = QRegularExpression::escape(name);
                     told.contains(QRegularExpression(QStringLiteral("Rad(erna)? [0-9][0-9, ]*( med flera)? i ") + file)) ||
                     told.contains(QRegularExpression(file + QStringLiteral(" (tar slut efter rad [0-9]+|är tom)"))))
                ++withLine;
            data.books.closing.SetModified();
            data.SaveChanges();
            data.Save();
        } else {
            ++whole;
            // The report's data file has no end mark: one cut where an element of it ends reads as a whole file, and what followed is
            // gone. Those are counted, not found.
            if (damage.loses && name == reportFile)
                ++reportCutsOpened;
            else if (damage.loses)
                finding = what + QStringLiteral(": opens without a word, though it was cut");
            data.books.closing.SetModified();
            if (!data.SaveChanges())
                finding = what + QStringLiteral(": opens without a word, and then does not save");
        }
        data.ResetData();
        const QByteArray left = FileExists(Path(name)) ? ReadTestFile(Path(name)) : QByteArray("(gone)");
        if (qEnvironmentVariableIsSet("VALLKOR_ATTACK_ONLY"))
            AttackReport(what + QStringLiteral(": ") + user.texts.join(u" | ") + QStringLiteral("\nleft:\n") + QString::fromLatin1(left));
        if (finding.isEmpty() && left != damage.bytes) {
            if (readOnly || !result.IsOpened()) {
                finding = what + QStringLiteral(": written over although it was not opened for writing");
            } else if (IsTagged(name)) {
                if (const QList<QByteArray> dropped = Dropped(sound[name], damage.bytes, left); !dropped.isEmpty())
                    finding = what + QStringLiteral(": opens without a word, and the save drops ") + QString::number(dropped.size()) +
                              QStringLiteral(" records, as ") + QString::fromLatin1(dropped.first());
            } else if (!OpenClosing(data, data.ClosingFolder(), options).IsOpened() || data.books.closing.IsReadOnly()) {
                finding = what + QStringLiteral(": opens without a word, and what the save wrote does not open");
            }
            data.ResetData();
        }
        return finding;
    }

    Forms forms;
    ExampleClosing data;
    QStringList names;
    QMap<QString, QByteArray> sound;
    const OpenOptions options{.read = {.companyFolder = data.CompanyFolder()}};
    int refused = 0, shownOnly = 0, withLine = 0, whole = 0, reportCutsOpened = 0;
};

// One file's figures, as a part of the run reports them and as the parts add up.
struct Tally {
    qsizetype bytes = 0;
    int damages = 0, refused = 0, readOnly = 0, withLine = 0, whole = 0, missed = 0;
};

QString TallyLine(const QString& name, const Tally& tally)
{
    return QStringLiteral("%1 (%2 bytes): %3 damages, %4 refused, %5 read-only, %6 with the line, %7 whole, %8 missed")
        .arg(name)
        .arg(tally.bytes)
        .arg(tally.damages)
        .arg(tally.refused)
        .arg(tally.readOnly)
        .arg(tally.withLine)
        .arg(tally.whole)
        .arg(tally.missed);
}

std::optional<std::pair<QString, Tally>> ReadTally(const QString& line)
{
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(\S+) \((\d+) bytes\): (\d+) damages, (\d+) refused, (\d+) read-only, (\d+) with the line, (\d+) whole, (\d+) missed$)"));
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return std::nullopt;
    const auto number = [&match](int n) { return match.captured(n).toInt(); };
    return std::pair{match.captured(1),
                     Tally{match.captured(2).toLongLong(), number(3), number(4), number(5), number(6), number(7), number(8)}};
}

// The verdict on a file: every damage named, refused or read-only with the file named, or opened whole and saved with every record
// that the damaged file held; what is neither was missed.
QString Verdict(const QString& name, const Tally& tally)
{
    return QStringLiteral("%1: %2 damages, %3 named (%4 refused, %5 read-only with the file named, %6 of them with the line), %7 opened "
                          "whole and saved with every record kept, %8 missed")
        .arg(name)
        .arg(tally.damages)
        .arg(tally.refused + tally.readOnly)
        .arg(tally.refused)
        .arg(tally.readOnly)
        .arg(tally.withLine)
        .arg(tally.whole)
        .arg(tally.missed);
}

const QString missedMark = QStringLiteral("missed: ");
// The full run's processes at once, each with its own closing.
constexpr int fullRunParts = 3;

TEST_F(SideFiles, EveryDamageIsRefusedNamedOrOpensWholeAndNothingIsDroppedAtTheNextSave)
{
    const Thoroughness thoroughness = Thoroughness(AttackThoroughness());
    const AttackPart part = PartOfAttack();
    QElapsedTimer timer;
    timer.start();
    if (thoroughness == Thoroughness::Every && part.IsWhole()) {
        // Each part opens its own closing; this process adds up what they did.
        const PartsRun run = RunAttackInParts(QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                                                  u'.' + QString::fromUtf8(testing::UnitTest::GetInstance()->current_test_info()->name()),
                                              fullRunParts);
        QStringList order, findings;
        QMap<QString, Tally> tallies;
        Tally total;
        int cutsOpened = 0;
        static const QRegularExpression cutsLine(QStringLiteral("; ([0-9]+) cuts of the report's data file open as whole files$"));
        for (const QString& line : run.lines) {
            if (line.startsWith(missedMark))
                findings.append(line.mid(missedMark.size()));
            if (const QRegularExpressionMatch cuts = cutsLine.match(line); cuts.hasMatch())
                cutsOpened += cuts.captured(1).toInt();
            const std::optional<std::pair<QString, Tally>> read = ReadTally(line);
            if (!read)
                continue;
            const auto& [name, tally] = *read;
            if (!tallies.contains(name))
                order.append(name);
            Tally& sum = tallies[name];
            sum.bytes = tally.bytes;
            for (auto [into, from] : {std::pair{&sum.damages, tally.damages},
                                      {&sum.refused, tally.refused},
                                      {&sum.readOnly, tally.readOnly},
                                      {&sum.withLine, tally.withLine},
                                      {&sum.whole, tally.whole},
                                      {&sum.missed, tally.missed}})
                *into += from;
        }
        for (const QString& name : order) {
            AttackReport(Verdict(name, tallies[name]));
            for (auto [into, from] : {std::pair{&total.damages, tallies[name].damages},
                                      {&total.refused, tallies[name].refused},
                                      {&total.readOnly, tallies[name].readOnly},
                                      {&total.withLine, tallies[name].withLine},
                                      {&total.whole, tallies[name].whole},
                                      {&total.missed, tallies[name].missed}})
                *into += from;
        }
        AttackReport(QStringLiteral("side files: %1 files, %2 damages in %3 parts in %4 s, %5 named, %6 kept, %7 missed; %8 cuts of the "
                                    "report's data file open as whole files")
                         .arg(order.size())
                         .arg(total.damages)
                         .arg(fullRunParts)
                         .arg(timer.elapsed() / 1000)
                         .arg(total.refused + total.readOnly)
                         .arg(total.whole)
                         .arg(total.missed)
                         .arg(cutsOpened));
        EXPECT_TRUE(run.passed);
        EXPECT_EQ(order, names) << "every file was attacked";
        EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
        return;
    }
    QStringList findings;
    int attacks = 0;
    // VALLKOR_ATTACK_ONLY runs only the damages whose account it finds, a regular expression such as "Br.bin: line 12 \\(", and
    // shows what each was told and what was left of the file.
    const QRegularExpression only(qEnvironmentVariable("VALLKOR_ATTACK_ONLY"));
    for (const QString& name : names) {
        const std::vector<DamagedBytes> damages =
            IsTagged(name) ? DamagesOfTaggedFile(sound[name], thoroughness) : DamagesOfRecordFile(sound[name], thoroughness);
        const int before[] = {refused, shownOnly, withLine, whole};
        Tally tally{.bytes = sound[name].size()};
        for (size_t number = 0; number < damages.size(); ++number) {
            if (!part.Takes(qsizetype(number)) || !(name + QStringLiteral(": ") + damages[number].what).contains(only))
                continue;
            ++attacks;
            ++tally.damages;
            const int counted[] = {refused, shownOnly, withLine, whole};
            if (const QString finding = Attack(name, damages[number]); !finding.isEmpty()) {
                // A damage missed counts as that alone.
                refused = counted[0];
                shownOnly = counted[1];
                withLine = counted[2];
                whole = counted[3];
                ++tally.missed;
                if (findings.size() < 400) {
                    findings.append(finding);
                    AttackReport(missedMark + finding);
                }
            }
        }
        tally.refused = refused - before[0];
        tally.readOnly = shownOnly - before[1];
        tally.withLine = withLine - before[2];
        tally.whole = whole - before[3];
        AttackReport(TallyLine(name, tally));
    }
    AttackReport(QStringLiteral("side files: %1 damages in %2 s; %3 cuts of the report's data file open as whole files")
                     .arg(attacks)
                     .arg(timer.elapsed() / 1000)
                     .arg(reportCutsOpened));
    EXPECT_EQ(findings, QStringList()) << findings.join(u'\n').toStdString();
}

} // namespace

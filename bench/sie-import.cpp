// A SIE 4 file of 200,000 vouchers and a million rows taken as the user takes it into a new closing: in the guide, from the choice of
// source, with the list of the SIE folder's files and this file chosen in it, through the chart and the mapping pages and the first
// save to the closing open; against mawk summing the file by account. The rows are those of a real company's books: each has objects,
// a date and a text. A second ratio sets the importer alone against a hundred imports of a hundredth of the file, 10,000 rows each.
// The first fails when the process has needed more than 300 MB.

#include "Ratio.h"

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Settings.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/session/SessionCommands.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/start/StartGuide1.h"
#include "closing/ui/start/StartGuideBolag.h"
#include "exchange/sie/fixtures/ImportedExample.h"
#include "support/ScriptedUser.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int allVouchers = 200'000, parts = 100, accountCount = 400;
constexpr long mostKilobytes = 300'000;
constexpr auto orgNumber = "559999-0016";

int AccountOf(int seed)
{
    return 1010 + seed % accountCount * 19;
}

QByteArray Voucher(int number)
{
    const QByteArray date = QDate(2025, 1, 1).addDays(number % 365).toString("yyyyMMdd").toLatin1();
    QByteArray text = QString::asprintf("#VER %c %d %s \"Fakt %d\"\r\n{\r\n", "ABCD"[number % 4], number, date.data(), number).toLatin1();
    const int ore = 1000 + number * 37 % 200'000;
    for (int row = 0; row < 5; ++row)
        text += QString::asprintf("#TRANS %d {1 \"%d\" 6 \"P%d\"} %.2f %s \"Fakt %d kund %d\"\r\n", AccountOf(number * 7 + row * 31),
                                  100 + number % 40, number % 300, (row == 0 ? -4 * ore : ore) / 100.0, date.data(), number, number % 900)
                    .toLatin1();
    return text + "}\r\n";
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// In a folder of its own, which the guide lists.
QString SieFile(int vouchers)
{
    const QString folder = Folder().filePath(QString::number(vouchers));
    QDir().mkpath(folder);
    QFile file(AppendPath(folder, QString::number(vouchers) + ".se"));
    if (file.open(QIODevice::NewOnly)) {
        file.write(QString("#FLAGGA 0\r\n#SIETYP 4\r\n#FORMAT PC8\r\n#FNAMN \"Bjorkangens Cykel AB\"\r\n#ORGNR %1\r\n#KPTYP EUBAS97\r\n"
                           "#RAR 0 20250101 20251231\r\n")
                       .arg(orgNumber)
                       .toLatin1());
        for (int seed = 0; seed < accountCount; ++seed)
            file.write(QString("#KONTO %1 Konto\r\n").arg(AccountOf(seed)).toLatin1());
        // The balance sheet's accounts, the first 104, balance.
        for (int seed = 0; seed < 104; ++seed)
            file.write(QString("#UB 0 %1 %2\r\n").arg(AccountOf(seed)).arg(seed % 2 ? "-100.00" : "100.00").toLatin1());
        for (int number = 1; number <= vouchers; ++number)
            file.write(Voucher(number));
    }
    return file.fileName();
}

void Accept(CPDialog& page)
{
    page.EndWithOK();
}

// A new user's guide, as the user goes through it: a new limited company, its report on paper, the import from a SIE file. The time
// runs from the choice of source, which opens the list of the SIE files, to the closing open.
void ImportThroughTheGuide(benchmark::State& state)
{
    const QString path = SieFile(allVouchers);
    TestFrame frame;
    RegisterSession(frame);
    const QString data = Folder().filePath("data");
    WriteSettingString(u"DataFiler", data);
    WriteSettingString(u"SiePath", GetFolderOfPath(path));
    ScriptedUser user;
    user.AlwaysAnswer(u"Ett eller flera konton saknar koppling", u"Ja");
    // A page or question that the script does not expect ends the guide, rather than showing again.
    user.AlwaysAnswer(u"Vill du avbryta skapandet", u"Ja");
    bool timing = true, chosen = false;
    // The list of the SIE folder's files, which looks the file through, is made as the choice of source ends.
    const auto chooseSource = [&](CPDialog& page) {
        if (!std::exchange(timing, true))
            state.ResumeTiming();
        page.EndWithOK();
    };
    const auto chooseFile = [&](CPDialog& page) {
        // Sent back to the file, the guide has refused it: it is cancelled, and the benchmark fails.
        if (std::exchange(chosen, true))
            return page.reject();
        page.GetItem<CPList>(2096)->SetCurSel(0);
        page.EndWithOK();
    };
    ModalScript script({{203,
                         [](CPDialog& page) {
                             dynamic_cast<CStartGuideBolag&>(page).choice = CStartGuideBolag::CreateNew;
                             auto* number = page.GetItem<CPEdit>(1264);
                             number->setText(orgNumber);
                             number->UpdateValue();
                             auto* type = page.GetItem<CPCombo>(2502);
                             type->SelectByCode(static_cast<int>(CompanyType::LimitedCompany));
                             type->UpdateValue();
                             page.EndWithOK();
                         }},
                        {121,
                         [](CPDialog& page) {
                             dynamic_cast<CStartGuide1&>(page).submission = CStartGuide1::OnPaper;
                             page.EndWithOK();
                         }},
                        {122, chooseSource},
                        {124, Accept},
                        {125, chooseFile},
                        {126, Accept},
                        {127, Accept}});
    for (auto _ : state) {
        state.PauseTiming();
        timing = chosen = false;
        frame.Data().ResetData();
        QDir(data).removeRecursively();
        QDir().mkpath(data);
        frame.RunCommand(Cmd::NewClosing);
        if (!timing)
            state.ResumeTiming();
        if (!frame.IsDocumentOpen() || frame.GetBooks().importedVouchers.GetCount() != allVouchers ||
            !QFile::exists(AppendPath(data, QString(orgNumber) + "/2025-12-31/bin"))) {
            QStringList pages;
            for (const int page : script.shown)
                pages << QString::number(page);
            const std::string texts = (pages.join(' ') + ": " + user.Texts().join(" | ")).toStdString();
            return state.SkipWithError(("The guide did not open the closing: " + texts).c_str());
        }
    }
    CheckPeakMemory(state, mostKilobytes, "The import took too much memory");
    frame.Data().ResetData();
}

template <int vouchers>
void Import(benchmark::State& state)
{
    const QString path = SieFile(vouchers);
    for (auto _ : state) {
        state.PauseTiming();
        std::vector<MappedBooks> closings(allVouchers / vouchers);
        state.ResumeTiming();
        for (MappedBooks& books : closings) {
            if (!books.Import(path) || books.importedVouchers.GetCount() != vouchers)
                return state.SkipWithError("The file was not imported");
        }
        state.PauseTiming();
        closings.clear();
        state.ResumeTiming();
    }
}

void SumWithMawk(benchmark::State& state)
{
    // The amount follows the object list, whose objects hold blanks.
    const QStringList arguments = {
        R"($1 == "#TRANS" { i = 3; while (substr($i, length($i)) != "}") i++; sum[$2] += $(i + 1) } END { for (a in sum) print a, sum[a] })",
        SieFile(allVouchers)};
    for (auto _ : state) {
        if (!RunAndWait(GetRegisteredProgramPath(u"mawk"), arguments, std::chrono::minutes(1)).Succeeded())
            return state.SkipWithError("mawk did not run");
    }
}

const Ratio speed("sie-import", 2.5, ImportThroughTheGuide, SumWithMawk);
// The hundred imports of the yardstick are held at once, which the peak of the process would count: it checks no memory.
const Ratio growth("sie-import-growth", 1.5, Import<allVouchers>, Import<allVouchers / parts>);

} // namespace

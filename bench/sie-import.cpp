// A SIE 4 file taken as the user takes it into a new closing: the program started afresh, its main window shown, "Ny" in the welcome
// dialog, and the guide from its pages of the company and the submission, the choice of source, with the list of the SIE folder's
// files and this file chosen in it, through the import, the chart and the mapping pages and the first save, each page left by Enter
// once drawn, with the program's boxes on the way shown and answered once drawn, until the closing is open and the main window drawn with
// it. Each repetition is a fresh process, on the user's kind of screen (support/Screen.h); the span from the click on "Ny" is timed, not
// the start before it. Against mawk summing the same file by account.
//
// The files are a year as a bookkeeping exports it: 400 accounts of the chart that the program ships, with their names, of the
// balance sheet and the income statement both, so that each maps; an opening balance for the balance sheet's, and closing balances
// and results that are that balance and the year's vouchers. The vouchers balance and have five rows: plain rows (an account, no
// objects and an amount), and rich rows, each with two objects, a date and a text, as a company that books by cost centre and project
// writes them. Taken through the guide, such a file shows the import's box of what it read and no other. Rows of a million and of a
// hundred thousand for both, three million of the rich ones; and the growth from a hundred thousand to three million rows, which must
// be close to linear. The rows of a million fail when the process has needed more than 300 MB.

#include "Ratio.h"

#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/UserInterface.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Settings.h"
#include "app/base/FrameServices.h"
#include "app/main/VallkorApp.h"
#include "closing/mapping/Charts.h"
#include "closing/model/Books.h"
#include "closing/ui/session/fixtures/ModalScript.h"
#include "closing/ui/start/StartGuide1.h"
#include "closing/ui/start/StartGuideBolag.h"
#include "support/Screen.h"
#include "support/ScriptedUser.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <array>
#include <iostream>
#include <ranges>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

constexpr int rowsPerVoucher = 5, accountCount = 400;
constexpr int smallFile = 20'000, usualFile = 200'000, largeFile = 600'000; // vouchers
constexpr long mostKilobytes = 300'000;
constexpr auto orgNumber = "559999-0016";
constexpr auto fileVariable = "VALLKOR_BENCH_SIE_FILE";
constexpr auto vouchersVariable = "VALLKOR_BENCH_SIE_VOUCHERS";
constexpr auto stopVariable = "VALLKOR_BENCH_SIE_STOP";

enum class Rows { Plain, Rich };

// The accounts of the year's result, which the closing books: in the chart, without a balance.
constexpr int resultAccounts[] = {2099, 8999};

// Equity of other company forms is not a limited company's, and the year's result is the closing's own.
bool Booked(int account)
{
    return (account < 2010 || account > 2079) && std::ranges::find(resultAccounts, account) == std::end(resultAccounts);
}

bool InBalanceSheet(int account)
{
    return account < 3000;
}

// Liabilities, equity and income, which the vouchers credit.
bool Credited(int account)
{
    return account >= 2000 && account < 4000;
}

// The accounts of the file: of the program's base chart, spread evenly over it, and those of the result, in the order of their
// numbers. The accumulated depreciation and write-downs are left out: without the asset's own account beside them, as the spread
// has them, their credit balances would make the asset's line of the balance sheet a credit.
const std::vector<AccountEntry>& Accounts()
{
    static const std::vector<AccountEntry> accounts = [] {
        QString unreadable;
        const std::optional<Charts> charts = Charts::Read(ShippedDataPath(u"charts"), unreadable);
        std::vector<AccountEntry> chart;
        if (charts)
            std::ranges::copy_if(std::views::values(charts->BaseChart()), std::back_inserter(chart),
                                 [](const AccountEntry& account) { return Booked(account.id) && !account.name.startsWith(u"Ack"); });
        if (std::ssize(chart) < accountCount ||
            !std::ranges::all_of(resultAccounts, [&charts](int account) { return charts->BaseChart().contains(account); })) {
            std::cerr << "The shipped chart could not be read: " << unreadable.toStdString() << '\n';
            std::_Exit(1);
        }
        constexpr int spread = accountCount - std::ssize(resultAccounts);
        std::vector<AccountEntry> chosen;
        chosen.reserve(accountCount);
        for (int k = 0; k < spread; ++k)
            chosen.push_back(chart[k * chart.size() / spread]);
        for (const int account : resultAccounts)
            chosen.push_back(charts->BaseChart().at(account));
        std::ranges::sort(chosen, {}, &AccountEntry::id);
        return chosen;
    }();
    return accounts;
}

// The accounts of a kind of voucher's rows: a purchase credits a liability and debits a cost, a sale credits income and debits an
// asset.
enum Side { PurchaseCredit, PurchaseDebit, SaleCredit, SaleDebit };

int AccountOf(int seed, Side side)
{
    static const std::array<std::vector<int>, 4> sides = [] {
        std::array<std::vector<int>, 4> result;
        for (const AccountEntry& account : Accounts())
            if (Booked(account.id)) {
                const bool sale = account.id < 2000 || (account.id >= 3000 && account.id < 4000);
                result[(sale ? SaleCredit : PurchaseCredit) + !Credited(account.id)].push_back(account.id);
            }
        return result;
    }();
    const std::vector<int>& accounts = sides[side];
    return accounts[seed % accounts.size()];
}

// The account and the amount in öre of a voucher's row: the first row, credited, takes what the four others give. Somewhat more
// than half of the vouchers are sales, so that the year has a profit.
int RowAccount(int number, int row)
{
    const Side credited = number % 9 < 4 ? PurchaseCredit : SaleCredit;
    return AccountOf(number * 7 + row * 31, row == 0 ? credited : Side(credited + 1));
}

qint64 RowOre(int number, int row)
{
    const int ore = 1000 + number * 37 % 200'000;
    return row == 0 ? -4 * ore : ore;
}

QString Kronor(qint64 ore)
{
    return QString::asprintf("%s%lld.%02lld", ore < 0 ? "-" : "", std::abs(ore) / 100, std::abs(ore) % 100);
}

QByteArray Voucher(int number, Rows rows)
{
    const QByteArray date = QDate(2025, 1, 1).addDays(number % 365).toString("yyyyMMdd").toLatin1();
    QByteArray text = QString::asprintf("#VER %c %d %s \"Fakt %d\"\r\n{\r\n", "ABCD"[number % 4], number, date.data(), number).toLatin1();
    for (int row = 0; row < rowsPerVoucher; ++row) {
        const int account = RowAccount(number, row);
        const double amount = double(RowOre(number, row)) / 100.0;
        if (rows == Rows::Plain)
            text += QString::asprintf("#TRANS %d {} %.2f\r\n", account, amount).toLatin1();
        else
            text += QString::asprintf("#TRANS %d {1 \"%d\" 6 \"P%d\"} %.2f %s \"Fakt %d kund %d\"\r\n", account, 100 + number % 40,
                                      number % 300, amount, date.data(), number, number % 900)
                        .toLatin1();
    }
    return text + "}\r\n";
}

QTemporaryDir& Folder()
{
    static QTemporaryDir folder;
    return folder;
}

// In a folder of its own, which the guide lists.
QString SieFile(int vouchers, Rows rows, const QString& base = Folder().path())
{
    const QString folder = QDir(base).filePath(QString("%1-%2").arg(rows == Rows::Plain ? "plain" : "rich").arg(vouchers));
    QDir().mkpath(folder);
    QFile file(AppendPath(folder, u"bokforing.se"));
    if (file.open(QIODevice::NewOnly)) {
        QByteArray head = QString("#FLAGGA 0\r\n#PROGRAM \"Bokforing\" 1.0\r\n#FORMAT PC8\r\n#GEN 20260110\r\n#SIETYP 4\r\n"
                                  "#FNAMN \"Bjorkangens Cykel AB\"\r\n#ORGNR %1\r\n#RAR 0 20250101 20251231\r\n#KPTYP EUBAS97\r\n")
                              .arg(orgNumber)
                              .toLatin1();
        if (rows == Rows::Rich)
            head += "#DIM 1 \"Kostnadsst\x84lle\"\r\n#DIM 6 \"Projekt\"\r\n"; // in code page 437, as the format has it
        file.write(head);
        for (const AccountEntry& account : Accounts())
            file.write(QString("#KONTO %1 \"").arg(account.id).toLatin1() + EncodeText(account.name, CodePage::Oem437) + "\"\r\n");
        if (rows == Rows::Rich) {
            for (int unit = 100; unit < 140; ++unit)
                file.write(QString("#OBJEKT 1 \"%1\" \"Avdelning %1\"\r\n").arg(unit).toLatin1());
            for (int project = 0; project < 300; ++project)
                file.write(QString("#OBJEKT 6 \"P%1\" \"Projekt %1\"\r\n").arg(project).toLatin1());
        }
        // The opening balances of the balance sheet's accounts: assets on the debit side, liabilities and equity on the credit side, the
        // equity of the years before taking what makes them balance. The closing balances and the results are those and the year's
        // vouchers.
        std::map<int, qint64> opening, closing;
        qint64 openingSum = 0;
        int equity = 0;
        for (const AccountEntry& account : Accounts())
            if (InBalanceSheet(account.id) && Booked(account.id)) {
                const qint64 ore = 1'000'000 + qint64(opening.size()) * 791'900 % 100'000'000;
                openingSum += opening[account.id] = Credited(account.id) ? -ore / 4 : ore;
                if (!equity && account.id >= 2080)
                    equity = account.id;
            }
        opening[equity] -= openingSum;
        closing = opening;
        for (int number = 1; number <= vouchers; ++number)
            for (int row = 0; row < rowsPerVoucher; ++row)
                closing[RowAccount(number, row)] += RowOre(number, row);
        for (const auto& [account, ore] : opening)
            file.write(QString("#IB 0 %1 %2\r\n").arg(account).arg(Kronor(ore)).toLatin1());
        for (const auto& [account, ore] : closing)
            file.write(QString("#%1 0 %2 %3\r\n").arg(InBalanceSheet(account) ? "UB" : "RES").arg(account).arg(Kronor(ore)).toLatin1());
        QByteArray vouchersText;
        for (int number = 1; number <= vouchers; ++number) {
            vouchersText += Voucher(number, rows);
            if (vouchersText.size() > (1 << 20))
                file.write(std::exchange(vouchersText, {}));
        }
        file.write(vouchersText);
    }
    return file.fileName();
}

// Ends the process with its line when the main window is first drawn with the closing open, the guide ended and no window of it
// over it: a paint that a pump lets through while the guide still saves is not the end.
class ClosingDrawn : public QObject {
public:
    explicit ClosingDrawn(const QElapsedTimer& clock, int vouchers) : clock(clock), vouchers(vouchers) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || !clock.isValid() || !watched->isWidgetType() || QApplication::activeModalWidget())
            return false;
        const FrameServices* frame = FrameIfAny();
        const QWidget* window = static_cast<QWidget*>(watched)->window();
        if (!frame || !frame->IsDocumentOpen() || frame->opening.busy || window != frame->MainWindow())
            return false;
        // The paint runs to its end, and then the line is printed: the event comes back here through the queue.
        if (!drawing) {
            drawing = true;
            QMetaObject::invokeMethod(
                this,
                [this, frame] {
                    const double seconds = double(clock.nsecsElapsed()) / 1e9;
                    if (frame->GetBooks().importedVouchers.GetCount() != vouchers) {
                        std::cerr << "The closing holds " << frame->GetBooks().importedVouchers.GetCount() << " vouchers of " << vouchers
                                  << '\n';
                        std::_Exit(1);
                    }
                    PrintTimedChildResult(seconds);
                    std::_Exit(0);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    const QElapsedTimer& clock;
    int vouchers;
    bool drawing = false;
};

void ClickButton(CPDialog& page, QStringView caption)
{
    for (QPushButton* button : page.findChildren<QPushButton*>())
        if (button->text() == caption)
            return button->click();
    page.reject();
}

// The user's Enter on a page: the key goes to the control that has the focus, the file list as well as a field or a button, which passes it
// on to the page and its default button "Nästa" as the program has them do. Posted, as the key comes from the screen: the page's wait runs
// through the event queue as the user's does.
void PressEnter(CPDialog& page)
{
    QWidget* focused = QApplication::focusWidget();
    QWidget* target = focused && (focused == &page || page.isAncestorOf(focused)) ? focused : &page;
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s));
    QApplication::postEvent(target, new QKeyEvent(QEvent::KeyRelease, Qt::Key_Return, Qt::NoModifier, u"\r"_s));
}

// The program's own boxes, shown as the user sees them and answered with the script's answer once drawn (`Answer`, for the box's
// entry of the guide's script): the user waits for each box to be shown before the answer, where a box that the script answers
// unseen costs nothing.
class ShownBoxes : public Prompter {
public:
    explicit ShownBoxes(ScriptedUser& user) : user(user) {}

    // The prompter that shows the program's boxes, which this one takes the place of.
    void ShowThrough(Prompter* boxes) { shown = boxes; }

    MessageAnswer ShowMessage(const MessageRequest& request) override
    {
        const MessageAnswer answer = user.ShowMessage(request);
        if (!shown)
            return answer;
        caption = request.captions.value(answer.button - 1);
        return shown->ShowMessage(request);
    }

    void Answer(CPDialog& box) const { ClickButton(box, caption); }

    // The templates of the program's box: plain, with "don't show this again", with a check box of its own text.
    static constexpr int templates[] = {900, 914, 934};

private:
    ScriptedUser& user;
    Prompter* shown = nullptr;
    QString caption;
};

// A new user's start: the program, "Ny" in its welcome dialog, a new limited company, its report on paper, the import from the SIE
// file that the environment names.
int ImportAsTheUserDoes(int& argc, char** argv)
{
    QApplication application(argc, argv);
    // In the spring after the year of the books, as the user closes it.
    Clock::Fix(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    const QString path = qEnvironmentVariable(fileVariable);
    const int vouchers = qEnvironmentVariableIntValue(vouchersVariable);
    ScriptedUser user;
    // The program's own progress windows and boxes are shown, as the user sees them; the answers and the choices of files are the
    // script's.
    SetUpUserInterface();
    ShownBoxes boxes(user);
    boxes.ShowThrough(InstallPrompter(&boxes));
    InstallFileChooser(&user);
    WriteSettingString(u"SiePath", GetFolderOfPath(path));
    user.AlwaysAnswer(u"Ett eller flera konton saknar koppling", u"Ja");
    user.AlwaysAnswer(u"Vill du avbryta skapandet", u"Ja");
    QElapsedTimer clock;
    bool chosen = false;
    // The user's wait begins at the click on "Ny": the guide's first pages load the company type's charts and the fiscal year.
    std::map<int, std::function<void(CPDialog&)>> pages = {
        {306,
         [&clock](CPDialog& page) {
             auto* signature = page.GetItem<CPEdit>(2844);
             signature->setText("AB");
             signature->UpdateValue();
             // The start alone, to the welcome dialog drawn, timed from outside: what a whole import's process
             // takes beyond it is the user's wait from "Ny" (scripts/bench-outside).
             if (qEnvironmentVariable(stopVariable) == u"welcome")
                 std::_Exit(0);
             clock.start();
             ClickButton(page, u"&Ny ...");
         }},
        {203,
         [](CPDialog& page) {
             dynamic_cast<CStartGuideBolag&>(page).choice = CStartGuideBolag::CreateNew;
             auto* number = page.GetItem<CPEdit>(1264);
             number->setText(orgNumber);
             number->UpdateValue();
             auto* type = page.GetItem<CPCombo>(2502);
             type->SelectByCode(static_cast<int>(CompanyType::LimitedCompany));
             type->UpdateValue();
             PressEnter(page);
         }},
        {121,
         [](CPDialog& page) {
             dynamic_cast<CStartGuide1&>(page).submission = CStartGuide1::OnPaper;
             PressEnter(page);
         }},
        // The list of the SIE folder's files, which looks the file through, is made as the choice of source ends.
        {122, [](CPDialog& page) { PressEnter(page); }},
        {124, [](CPDialog& page) { PressEnter(page); }},
        {125,
         [&chosen, &user](CPDialog& page) {
             // Sent back to the file, the guide has refused it.
             if (std::exchange(chosen, true)) {
                 std::cerr << "The guide refused the file: " << user.Texts().join(" | ").toStdString() << '\n';
                 std::_Exit(1);
             }
             page.GetItem<CPList>(2096)->SetCurSel(0);
             PressEnter(page);
         }},
        {126, [](CPDialog& page) { PressEnter(page); }},
        {127, [](CPDialog& page) { PressEnter(page); }}};
    for (const int box : ShownBoxes::templates)
        pages[box] = [&boxes](CPDialog& shown) { boxes.Answer(shown); };
    ModalScript script(std::move(pages));
    ClosingDrawn drawn(clock, vouchers);
    application.installEventFilter(&drawn);
    CVallkorApp program({});
    if (!program.InitInstance())
        return 1;
    // The guide ended without the closing, or hangs: the pages shown and the boxes tell where. Said before the parent's minute is
    // up, as the parent ends a child that has not ended by then and its word would be lost.
    QTimer::singleShot(ChildPatience(), [&] {
        QStringList pages;
        for (const int page : script.shown)
            pages << QString::number(page);
        std::cerr << "The guide did not open the closing: " << (pages.join(' ') + ": " + user.Texts().join(" | ")).toStdString() << '\n';
        std::_Exit(1);
    });
    QApplication::exec();
    return 1;
}

const ChildProcess child("import", ImportAsTheUserDoes);

// Writes the file of the rows that the environment names ("plain" or "rich") in the folder that it names, and prints its path: the
// same bytes as the rows' own, for a measurement of the import from outside (scripts/bench-outside).
int WriteSieFile(int&, char**)
{
    const Rows rows = qEnvironmentVariable("VALLKOR_BENCH_SIE_ROWS") == u"rich" ? Rows::Rich : Rows::Plain;
    const QString path = SieFile(qEnvironmentVariableIntValue(vouchersVariable), rows, qEnvironmentVariable("VALLKOR_BENCH_SIE_FOLDER"));
    std::cout << path.toStdString() << std::endl;
    return QFile::exists(path) ? 0 : 1;
}

const ChildProcess fileChild("sie-file", WriteSieFile);

// The file, made once, for the children and for mawk. The children draw on the user's kind of screen, an X server of its own where
// the machine has one, as `start` does: Qt's offscreen screen spares the guide's windows and the main window the work of reaching a
// server, some fifth of what the user waits for after the click on a small file.
QString Prepared(int vouchers, Rows rows)
{
    TheScreen().Apply();
    const QString path = SieFile(vouchers, rows);
    qputenv(fileVariable, path.toLocal8Bit());
    qputenv(vouchersVariable, QByteArray::number(vouchers));
    return path;
}

// The guide loads the shipped charts on a thread of its own and the first save puts its parts together on several: the import's child
// runs on the processors that the benchmark was started with, as the user's program runs on the user's, where kept to one it would
// wait for work that the user's other processors do meanwhile.
constexpr ChildProcessors importProcessors = ChildProcessors::Started;

template <int vouchers, Rows rows>
void ImportThroughTheGuide(benchmark::State& state)
{
    Prepared(vouchers, rows);
    for (auto _ : state)
        if (!RunTimedChild(state, "import", "The guide did not open the closing", importProcessors))
            return;
    if (vouchers == usualFile && ReportedPeakMemory() > mostKilobytes)
        ExceedsMemory("The import took too much memory", ReportedPeakMemory());
}

// Thirty imports of a file of a hundred thousand rows, each in a process of its own, against one of three million.
void ThirtySmallImports(benchmark::State& state)
{
    Prepared(smallFile, Rows::Rich);
    for (auto _ : state) {
        double seconds = 0;
        for (int time = 0; time < largeFile / smallFile; ++time) {
            const QList<QByteArray> fields = RunChildProcess("import", std::chrono::minutes(1), importProcessors).trimmed().split(' ');
            if (fields.size() != 2 || !(fields[0].toDouble() > 0))
                return state.SkipWithError("The guide did not open the closing");
            seconds += fields[0].toDouble();
        }
        state.SetIterationTime(seconds);
    }
}

template <int vouchers, Rows rows>
void SumWithMawk(benchmark::State& state)
{
    // The amount follows the object list, whose objects hold blanks.
    const QStringList arguments = {
        R"($1 == "#TRANS" { i = 3; while (substr($i, length($i)) != "}") i++; sum[$2] += $(i + 1) } END { for (a in sum) print a, sum[a] })",
        Prepared(vouchers, rows)};
    for (auto _ : state)
        if (!RunTimedProgram(state, GetRegisteredProgramPath(u"mawk"), arguments, "mawk did not run"))
            return;
}

constexpr auto manual = Ratio::Timing::Manual;
const Ratio rich("sie-import", 1.5, ImportThroughTheGuide<usualFile, Rows::Rich>, SumWithMawk<usualFile, Rows::Rich>,
                 Ratio::usualCountedRounds, manual);
const Ratio plain("sie-import-plain", 1.5, ImportThroughTheGuide<usualFile, Rows::Plain>, SumWithMawk<usualFile, Rows::Plain>,
                  Ratio::usualCountedRounds, manual);
const Ratio small("sie-import-small", 2, ImportThroughTheGuide<smallFile, Rows::Rich>, SumWithMawk<smallFile, Rows::Rich>,
                  Ratio::usualCountedRounds, manual);
const Ratio smallPlain("sie-import-small-plain", 2, ImportThroughTheGuide<smallFile, Rows::Plain>, SumWithMawk<smallFile, Rows::Plain>,
                       Ratio::usualCountedRounds, manual);
const Ratio large("sie-import-large", 1.5, ImportThroughTheGuide<largeFile, Rows::Rich>, SumWithMawk<largeFile, Rows::Rich>, 3, manual);
const Ratio growth("sie-import-growth", 1.5, ImportThroughTheGuide<largeFile, Rows::Rich>, ThirtySmallImports, 3, manual);

} // namespace

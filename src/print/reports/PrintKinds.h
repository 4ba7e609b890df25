#pragma once

// The fourteen kinds of printout of the print centre, in one table: their titles, the tab page that edits each, the element and keys
// under which a print list file keeps them, their defaults and controls, and the function that queues a kind in a print run.
//
// The kinds appear in four orders: the kind list of the print centre (the order of PrintKind), the print list file, the print run and
// the choice of a file name. Each is a list here, so that none is written twice.

#include <QString>

#include <limits>
#include <span>

enum class PrintKind {
    ClosingTransactions,
    VoucherList,
    GeneralLedger,
    Reports,
    ReportsEnglish,
    ControlBalanceSheet,
    Appendices,
    AnnualReport,
    AnnualReportEnglish,
    GeneralActions,
    AnnualReportActions,
    MappingTable,
    ClosingCheck,
    AccountSummary,
};
constexpr int printKindCount = 14;

// How a key of the print list file is read back.
enum class KeyReading { Flag, Number };

// The default of an option that starts without a value.
inline constexpr int emptyOption = std::numeric_limits<int>::min();

// One option of a kind. A key that is empty is not kept in files; a control of 0 is shown by no control of the tab page.
struct PrintOptionRow {
    QStringView key;
    int defaultValue = 0;
    int control = 0;
    KeyReading reading = KeyReading::Flag;
};

class PrintRun;
using QueuePrintout = void (*)(PrintRun& run);

struct PrintKindRow {
    PrintKind kind;
    QStringView title;   // in the kind list, and that of its tab page
    int tabTemplate;     // the dialog of its tab page; 0 when it has none of its own
    bool english;        // listed only while English output is on
    QStringView element; // in the print list file
    std::span<const PrintOptionRow> options;
    QueuePrintout queue; // null where the printout is made by another part of the program (see SetPrintoutQueue)
};

const PrintKindRow& GetPrintKindRow(PrintKind kind);
std::span<const PrintKindRow> PrintKindRows();

// The orders other than that of the kind list.
std::span<const PrintKind> PrintListFileOrder();
std::span<const PrintKind> PrintRunOrder();
std::span<const PrintKind> FileNameOrder();

// The parts of the program above this folder contribute the printouts that they make. Null takes one away again.
void SetPrintoutQueue(PrintKind kind, QueuePrintout queue);
// The contributed function, or else the table's own; null when nobody makes this printout.
QueuePrintout GetPrintoutQueue(PrintKind kind);

#pragma once

// Reads the vouchers of a SIE file, line by line, into a voucher handler.

#include "closing/model/Trans.h"
#include "exchange/sie/PeriodRange.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

class LineRemarks;
class SieLine;

// The kind of row that a voucher's row record gives (#TRANS, #BTRANS removed, #RTRANS added); none for another line.
std::optional<RowKind> RowKindOf(const SieLine& line);

// What every line of a file of millions of rows is asked once: the kind of row that it is, and a row's account (SieAccountNumber).
struct SieRowOfLine {
    std::optional<RowKind> kind;
    int account = 0;

    static SieRowOfLine Of(const SieLine& line);
};

// The series that a voucher gets where the file leaves its series out for the receiver to give.
inline constexpr QStringView seriesOfUnnamedVouchers = u"A";

// What the reader gave the vouchers that the file left without a series or a number.
struct VouchersNumbered {
    int givenNumber = 0; // those without a number, and those whose number the series had already
    int givenSeries = 0;
    int renumbered = 0; // of givenNumber, those whose number the series had already
};

// The line on which each voucher number of each series was first read. A file lists most of a series in rising order, and those
// numbers are kept in order, a few bytes each; the rest are looked up by number.
class VoucherLines {
public:
    // The line of an earlier voucher with the series and number; otherwise the number is noted with the line, and none is answered.
    std::optional<int> FirstLine(const QString& series, int number, int line);

private:
    struct Series {
        QString name;
        std::vector<std::pair<int, int>> rising; // number and line
        QHash<int, int> others;
    };
    std::vector<Series> series;
    size_t last = 0;
};

// Dates that a file writes otherwise than the format's eight digits, ÅÅÅÅMMDD, and that are read all the same ("180501" and
// "2018-05-01" as 2018-05-01): the first is named with its line, and the others counted.
class OddDateForms {
public:
    void Check(std::string_view written, const CPDate& read, QStringView keyword, int line);
    // Those of a later part of the file.
    void TakeOver(const OddDateForms& later);
    void Remark(LineRemarks& remarks) const;

private:
    int firstLine = 0;
    QString first;
    QString keyword;
    CPDate firstRead = CPDate::Unset();
    int count = 0;
};

class VoucherReader {
public:
    // What it leaves out or finds amiss, other than a voucher outside the periods, goes into the remarks.
    VoucherReader(CTransHanterare& vouchers, const PeriodRange& periods, LineRemarks& remarks)
        : vouchers(vouchers), periods(periods), remarks(remarks)
    {}

    // Reads a part of a file by itself, from a #VER record on, for a reader of the whole to take over in the file's order. The look for
    // an earlier voucher with the same series and number is left to that reader.
    void ReadAsPart() { readAsPart = true; }
    // What such a reader read: its vouchers, which it is left without, and its remarks, in their place after this one's.
    void TakeOver(VoucherReader& part);

    // At a #VER record. A voucher without a date, or outside the periods, is passed over with its rows. One without a series or a
    // number gets them at the end of the file, and one without rows is passed over when it ends.
    void Begin(const SieLine& line, int lineNumber);
    // False when the line does not belong to a voucher that has been begun. A record that never stands in a voucher ends one whose
    // "}" is missing, and is not taken, so that the file's reader reads it.
    bool Take(const SieLine& line, int lineNumber) { return Take(line, lineNumber, SieRowOfLine::Of(line)); }
    // The same for a line whose row has been weighed already.
    bool Take(const SieLine& line, int lineNumber, const SieRowOfLine& row);
    // At the end of the file, which may have been cut inside a voucher. Gives the vouchers without a series the series of unnamed
    // vouchers, and those without a number, or whose number the series has already, the next free number of the series.
    void EndOfFile();
    // The vouchers that lay outside the periods.
    int GetPassedOverCount() const { return passedOver; }
    // The first of them, as the import names it: "verifikation A2 på rad 9, daterad 2024-01-05"; empty where none was.
    const QString& GetFirstPassedOver() const { return firstPassedOver; }
    const VouchersNumbered& GetNumbered() const { return numbered; }
    // Those that were not taken for what they lacked: a date, or rows.
    int GetLeftOutCount() const { return leftOut; }
    // The earliest and the latest date of the file's vouchers, those outside the periods too; none without vouchers.
    const CPDate& GetFirstDate() const { return firstDate; }
    const CPDate& GetLastDate() const { return lastDate; }
    // Those of the vouchers, and of the records that the file's reader checks.
    OddDateForms dateForms;

private:
    void End();
    void NumberUnnumbered();
    QString BegunVoucherId() const;
    // `leftOut` is 1 for a row written without its object list, whose later fields stand one place earlier.
    void AddRow(const SieLine& line, RowKind kind, int account, const CNum2& amount, int leftOut);
    void ReadDetails(const SieLine& line, CTransRad& row, int leftOut);
    const QString& SeriesOf(const SieLine& line);
    // A voucher begun with the series and number of an earlier one, or whose rows do not balance, is kept and remarked on.
    void CheckVoucher();
    // A row without an account number or an amount is kept as it is, and remarked on. An amount of the usual form has no decimals
    // beyond the öre to name.
    void CheckRow(const SieLine& line, int account, const CNum2& amount, bool usualAmount, int leftOut);

    CTransHanterare& vouchers;
    const PeriodRange& periods;
    LineRemarks& remarks;
    int voucherLine = 0;
    int currentLine = 0;
    VoucherLines firstLines;
    bool inBlock = false;
    bool braceOpen = false; // the voucher's "{" has been read
    int begunNumber = 0;
    int passedOver = 0;
    QString firstPassedOver;
    int leftOut = 0;
    // Where the file left them out: storage positions of the vouchers, with whether the series or the number is missing.
    struct Unnumbered {
        size_t position = 0;
        bool noSeries = false;
        bool noNumber = false;
    };
    std::vector<Unnumbered> unnumbered;
    bool begunWithoutId = false;
    VouchersNumbered numbered;
    CPDate firstDate = CPDate::Unset();
    CPDate lastDate = CPDate::Unset();
    // An added row is followed by an ordinary copy of itself: the added row's account and amount.
    struct AddedRow {
        int account = 0;
        CNum2 amount;
    };
    std::optional<AddedRow> addedRow;
    CTrans* voucher = nullptr; // null while one is passed over
    std::vector<CTransRad> rows;

    // Vouchers and rows often repeat the texts of the one before, and then share them. The fields are copies, as a line read is
    // gone once the next is read.
    QString lastSeries;
    // A file's vouchers often take turns among a few series: each spelling of those is made a text once.
    std::vector<std::pair<std::string, QString>> seriesSpellings;
    // The sums of the rows of the voucher begun, as CheckVoucher adds them up.
    CNum2 rowsDebit;
    CNum2 rowsCredit;
    std::array<std::string, 5> lastDetailFields;
    CTransRad lastRowWithDetails;
    ObjectListPool objectLists;

    // Of a part of a file read by itself: the vouchers to be looked for among the earlier ones, each with its storage position and the
    // count of remarks before its own; and the details of its first row that has any, whose remark of a date that does not exist, the
    // `firstDetailsRemark`th, a reader that had read the same details just before would not have made.
    struct LaterCheck {
        int remarksBefore = 0;
        size_t position = 0;
        int line = 0;
    };
    bool readAsPart = false;
    std::vector<LaterCheck> laterChecks;
    std::optional<std::array<std::string, 5>> firstDetailFields;
    int firstDetailsRemark = -1;
};

// The account that a field names; 0 when it is anything but digits.
int SieAccountNumber(const SieLine& line, int field);
// A voucher's number: a positive whole number that fits in an int, or nothing.
std::optional<int> VoucherNumberOf(QStringView text);
// Whether an amount as written has decimals beyond the öre that are not 0, which reading it rounds away.
bool HasDecimalsBeyondOre(std::string_view amount);
// The largest amount that a file's field reads as, for the remark on one beyond it.
CNum2 LargestReadAmount();
// A field as a remark quotes it, with a question mark for each control character, such as a NUL.
QString ReadableField(const SieLine& line, int field);

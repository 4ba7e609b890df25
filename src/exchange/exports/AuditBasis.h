#pragma once

// The audit basis for the audit program: the closing as it would be printed, page by page, with copies of its embedded appendices,
// external documents and statement files. Everything goes into the export folder: a tagged file that lists what was exported and
// where each page lies, and a page container with every page as an enhanced metafile, in groups: the annual report's top-level
// rubrics, the printed appendices and the bookkeeping order of the closing transactions.

#include <QString>

#include <functional>
#include <memory>
#include <vector>

class Books;
class CBokfData;
class CPrintData;
class CPrintHandler;
class CSieFile;
class Progress;
class SafeFile;

// The intermediate files of the audit export, in the order in which its clean-up deletes them.
enum class AuditFile { BasisFile, PageContainer, Sie, Embedded, BalanceSheet, IncomeStatement, ByFunction };
inline constexpr QStringView linkedDocumentFolder = u"LinkedDoc";

// "Vkr2RevBr2025-12-31559999-0016.bin" and its kin, without the folder.
QString GetAuditFileName(const Books& books, AuditFile file);

// The bookkeeping order of the closing transactions, which the part of the program that prints vouchers hands over at start;
// without it the group of the voucher list holds no page.
using AuditVoucherListFactory = std::function<std::unique_ptr<CPrintData>(const Books& books)>;
void SetAuditVoucherList(AuditVoucherListFactory factory);

// Writes one group of pages into the container: the count, each page's length and metafile, and -1. Answers the offset at which
// each page's metafile begins, and last that of the group's end mark.
std::vector<qint64> AppendPageGroup(SafeFile& container, CPrintHandler& job);

// Lays the job out as one group and lists its pages in the basis file: "EMFSIDA" with the offset and the distance to the next
// offset, so that every page but the last of a group counts the next page's length field too.
bool WritePageRecords(CSieFile& basis, SafeFile& container, CPrintHandler& job);

// A copy that fails is named in a warning outside automation and marked 0 in its record; the export goes on. False, with a message,
// when the basis file or the page container could not be written whole. The steps are told in the export's progress window, or,
// without one, in a window of their own.
bool WriteAuditBasisFiles(CBokfData& data, Progress* progress = nullptr);

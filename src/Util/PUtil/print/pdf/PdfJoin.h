#pragma once

// The joining of PDF files behind CPPdfMerge. It lives in a module of its own (module/PdfJoin.cpp), so that the PDF library it reads
// the parts with is loaded when a print run first joins its parts, not at every start of the program.

#include "Util/PUtil/print/pdf/PPdfMerge.h"

#include <QByteArray>

// Where the joined file's bytes go, in their order.
class PdfJoinOutput {
public:
    virtual ~PdfJoinOutput() = default;
    virtual void Write(const QByteArray& bytes) = 0;
    // Called at each page that the join lists or copies, so that the caller can keep its window drawn through a join of many pages.
    virtual void Working() {}
};

// Writes the parts, with the bookmark tree, into `output`. False on a failure, with the reason (for the log) in `error`.
using PdfJoinFunction = bool(const std::vector<CPPdfMerge::CPfdFilePart>& parts, PdfJoinOutput& output, QString& error);

inline const QString pdfJoinModuleName = QStringLiteral("libvallkorpdf.so");
inline constexpr char pdfJoinEntry[] = "VallkorJoinPdf";

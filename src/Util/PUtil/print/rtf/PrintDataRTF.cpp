/*
 * Sends print calls either to the page printing of CPrintData or, while rtfFile is set, into an
 * RTF document. In RTF mode the text calls fill cells, and FlushLine turns these into a table row
 * when column edges are set, otherwise into a paragraph. OpenRtf, WriteRtfBody and CloseRtf have
 * to run in that order, as ExportRtf does. Attached objects share the file and the font table, but
 * each collects its own line and has its own table state.
 */
#include "Util/PUtil/print/rtf/PrintDataRTF.h"

#include "Util/PUtil/print/layout/LinePrint.h"
#include "Util/PUtil/print/rtf/FontNameCollection.h"
#include "Util/PUtil/print/rtf/PRTFFile.h"
#include "Util/Platform/Settings.h"

namespace {

// Limits what FreeCell adds. A table row is sized by its edges instead, so columns beyond this
// number are written as empty cells.
constexpr std::size_t maxCells = 20;
constexpr int margin = twipsPerInch;

// Columns are hundredths of the width between the side margins: 0 is the left margin, 50 the
// middle and 100 the right margin.
int ColumnToTwips(int column)
{
    return ScaleRounded(column, a4Size.width() - 2 * margin, 100);
}

} // namespace

CPrintDataRTF::RtfResult CPrintDataRTF::ExportRtf(const QString& path, const QString& company, const QString& orgNo, RtfHeader header)
{
    if (!OpenRtf(path))
        return RtfResult::CannotCreate;
    const bool everyPage = header == RtfHeader::OnEveryPage;
    // Has to come before WriteRtfBody, since a header for every page is written together with the
    // page setup.
    rtfFile->SetHeaderTexts(company.isEmpty() ? QStringLiteral(" ") : company, orgNo,
                            everyPage ? CPRTFFile::HeaderPages::Every : CPRTFFile::HeaderPages::FromSecond);
    if (!everyPage)
        rtfFile->WritePageHeader({}, {});
    WriteRtfBody();
    return CloseRtf() ? RtfResult::Written : RtfResult::WriteFailed;
}

// The new file and fonts are kept in locals until the file is open, so a failure leaves the
// object's output as it was.
bool CPrintDataRTF::OpenRtf(const QString& path)
{
    auto file = std::make_shared<CPRTFFile>();
    if (!file->Open(path))
        return false;
    auto fonts = std::make_shared<CFontNameCollection>();
    fonts->Refresh();
    fonts->SetDefault("Arial;Helvetica;Times New Roman;Times");
    file->WriteDocumentStart();
    // GetFontNumber later uses a position in this collection as the font number, so the fonts have
    // to be added in the collection's own order.
    for (const QString& face : fonts->GetNames())
        file->AddFont(face);
    rtfFile = std::move(file);
    fontTable = std::move(fonts);
    ResetOutput();
    return true;
}

void CPrintDataRTF::WriteRtfBody()
{
    if (!IsRtf())
        return;
    rtfFile->WritePageSetup(a4Size, {margin, margin, margin, margin});
    // Drops whatever was collected since OpenRtf, so that Print starts with an empty line and no
    // table.
    ResetOutput();
    Print(0);
}

// The last line is flushed while the file is still attached. The exchange then ends RTF mode
// whatever Close answers; objects attached to the same file hold on to it until they detach.
bool CPrintDataRTF::CloseRtf()
{
    if (!IsRtf())
        return false;
    FlushLine();
    rtfFile->WriteDocumentEnd();
    return std::exchange(rtfFile, nullptr)->Close();
}

// A face that is not found gets number 0, the first font in the table.
int CPrintDataRTF::GetFontNumber(const QString& face) const
{
    return fontTable ? std::max(fontTable->Find(face), 0) : 0;
}

// Cells and table edges are not taken over. Flush the other object's line first if it is to stand
// before what this one writes, and set the columns again here to continue a table.
void CPrintDataRTF::AttachOutput(const CPrintDataRTF& other, std::optional<int> headerFlags)
{
    SetLinePrint(other.GetLinePrint());
    rtfFile = other.rtfFile;
    fontTable = other.fontTable;
    if (GetLinePrint() && headerFlags)
        GetLinePrint()->SetPageHeaderParameter(*headerFlags);
    ResetOutput();
}

// Writes nothing itself, so the last line has to be flushed before this call.
void CPrintDataRTF::DetachOutput()
{
    SetLinePrint(nullptr);
    rtfFile.reset();
}

void CPrintDataRTF::ResetOutput()
{
    // There is one empty cell from the start, because front() and back() are used without a check
    // for an empty list.
    cells.assign(1, {});
    tableEdges.clear();
    tableRows = 0;
    rowsWritten = false;
}

// Cells already collected are written under the new edges, so flush the line before calling this.
void CPrintDataRTF::SetTableColumns(std::vector<int> edges)
{
    if (!IsRtf())
        return;
    const bool ends = edges.size() < 2 || ReadSettingInt(u"RTFTable", 1) == 0;
    // Rows leave a group open, which this swaps for a new one. Without a row it would end the whole document.
    if (ends && rowsWritten)
        rtfFile->WriteRaw("}\\pard{\r\n");
    // Stays set when one table directly follows another, so that ending the second before its
    // first row still closes the group of the first.
    rowsWritten = rowsWritten && !ends;
    tableEdges = ends ? std::vector<int>() : std::move(edges);
    tableRows = 0;
}

// Writes even a line without text, as an empty paragraph or row. After a paragraph the next line
// starts in the font this one ended in; after a table row it starts with font 0 at 10 points.
void CPrintDataRTF::FlushLine()
{
    if (!IsRtf())
        return;
    RtfCell next;
    if (!tableEdges.empty())
        WriteTableRow();
    else
        next = {.font = WriteParagraph(), .fontSet = true};
    cells.assign(1, next);
}

void CPrintDataRTF::WriteTableRow()
{
    // Indexed by the value of HorizontalAlign, so the order has to be left, center, right.
    constexpr const char* alignWords[] = {"\\ql ", "\\qc ", "\\qr "};
    if (tableRows++ == 0) {
        rtfFile->WriteRaw("\\trowd ");
        // RTF defines a cell by its right edge, so the first edge is skipped: {0, 40, 100} gives
        // two cells, ending at 40 and 100. The definition stands outside the row's group and is
        // written once, for the rows that follow as well.
        for (const int edge : tableEdges | std::views::drop(1))
            rtfFile->WriteRaw("\\cellx" + QByteArray::number(ColumnToTwips(edge)) + ' ');
        rtfFile->WriteRaw("\\intbl\r\n");
    }
    rtfFile->WriteRaw("{");
    // Texts go into columns by their order, not by their own positions. Missing cells are added
    // empty, and surplus ones are dropped.
    cells.resize(tableEdges.size() - 1);
    for (const RtfCell& cell : cells) {
        WriteFont(cell);
        if (cell.inUse) {
            rtfFile->WriteRaw(alignWords[static_cast<int>(cell.align)]);
            rtfFile->WriteText(cell.text);
        }
        rtfFile->WriteRaw("\\cell ");
    }
    rtfFile->WriteRaw("}{\\row}\r\n");
    rowsWritten = true;
}

// Answers the font in which the line ends.
CPrintDataRTF::RtfFont CPrintDataRTF::WriteParagraph()
{
    // A cell that only a font opened, after the line's last text, holds nothing to stand at its column: a tab stop of its own there
    // would send the text before it to a line of its own.
    const auto hasTabStop = [](const RtfCell& cell) {
        return cell.inUse && (cell.left > 0 || (cell.align == HorizontalAlign::Center && cell.right > 0));
    };
    // Dereferenced only inside the loop below, which runs only when some cell has a tab stop.
    const auto lastStop = std::ranges::find_if(cells | std::views::reverse, hasTabStop);
    for (const RtfCell& cell : cells | std::views::filter(hasTabStop)) {
        // A centered text from 20 to 80 gets its stop at 50. For a right-aligned one, left holds
        // the right edge.
        const int column = cell.align == HorizontalAlign::Center ? (cell.left + cell.right) / 2 : cell.left;
        rtfFile->AddTabStop(ColumnToTwips(column), cell.align, &cell == &*lastStop ? CPRTFFile::TabStop::Last : CPRTFFile::TabStop::More);
    }
    // Also takes the font of a last cell without text, so a SetFont after the line's last text
    // carries over to the next line.
    RtfFont lastFont;
    for (const RtfCell& cell : cells) {
        if (hasTabStop(cell))
            rtfFile->WriteTab();
        if (WriteFont(cell))
            lastFont = cell.font;
        if (cell.inUse)
            rtfFile->WriteText(cell.text);
    }
    rtfFile->EndParagraph();
    return lastFont;
}

// The first cell of a line always has a font; the others only when one was set for them. Answers whether this one has.
bool CPrintDataRTF::WriteFont(const RtfCell& cell)
{
    // Compares addresses, so the argument has to be an element of cells and not a copy.
    const bool hasFont = cell.fontSet || &cell == &cells.front();
    if (hasFont)
        rtfFile->SetFont(cell.font.number, cell.font.points, cell.font.style);
    return hasFont;
}

// The current cell, or a new one when that is in use. A full line has its last cell overwritten.
CPrintDataRTF::RtfCell& CPrintDataRTF::FreeCell()
{
    if (cells.back().inUse && cells.size() < maxCells)
        cells.push_back({.left = cells.back().left});
    return cells.back();
}

// Keeps the font that SetFont may have left in the free cell. Without one, fontSet stays false and
// the text continues in the font written before it, unless it is the first of the line.
void CPrintDataRTF::AddCell(HorizontalAlign align, int left, int right, const QString& text, NewLine newLine)
{
    RtfCell& cell = FreeCell();
    cell = {cell.font, align, left, right, text, cell.fontSet, true};
    EndLine(newLine);
}

void CPrintDataRTF::EndLine(NewLine newLine)
{
    if (newLine == NewLine::Yes)
        FlushLine();
}

void CPrintDataRTF::SetFont(const QString& face, int points, FontStyles style)
{
    if (!IsRtf())
        return CPrintData::SetFont(face, points, style);
    // A new cell keeps the column of the one before it.
    RtfCell& cell = FreeCell();
    cell.font = {GetFontNumber(face), points, style};
    cell.fontSet = true;
}

void CPrintDataRTF::EnsureLinesFit(int lines)
{
    if (!IsRtf())
        CPrintData::EnsureLinesFit(lines);
}

// The percentage has no effect in RTF mode, where a line feed ends the paragraph or row.
void CPrintDataRTF::LineFeed(int percent)
{
    if (!IsRtf())
        return CPrintData::LineFeed(percent);
    FlushLine();
}

void CPrintDataRTF::MoveDown(int twips)
{
    if (!IsRtf())
        CPrintData::MoveDown(twips);
}

void CPrintDataRTF::NewPage()
{
    if (!IsRtf())
        return CPrintData::NewPage();
    // The collected line has to be written first, or it would land after the page break.
    FlushLine();
    rtfFile->PageBreak();
}

QString CPrintDataRTF::FitText(const QString& text, int left, int right, CutAt cut) const
{
    return IsRtf() ? text : CPrintData::FitText(text, left, right, cut);
}

// A document's paragraph breaks its own lines.
QStringList CPrintDataRTF::BreakText(const QString& text, int left, int right) const
{
    return IsRtf() ? QStringList{text} : CPrintData::BreakText(text, left, right);
}

QStringList CPrintDataRTF::BreakTextMm(const QString& text, int leftMm, int rightMm) const
{
    return IsRtf() ? QStringList{text} : CPrintData::BreakTextMm(text, leftMm, rightMm);
}

void CPrintDataRTF::PrintText(const QString& text, NewLine newLine)
{
    if (!IsRtf())
        return CPrintData::PrintText(text, newLine);
    // Appends to the current cell even when that is in use: "a" and then "b" become one cell "ab",
    // at the position and alignment it already has.
    cells.back().text += text;
    cells.back().inUse = true;
    EndLine(newLine);
}

void CPrintDataRTF::PrintTextAt(int column, const QString& text, NewLine newLine)
{
    if (!IsRtf())
        return CPrintData::PrintTextAt(column, text, newLine);
    AddCell(HorizontalAlign::Left, column, 0, text, newLine);
}

void CPrintDataRTF::PrintTextAtMm(int xMm, const QString& text, NewLine newLine)
{
    if (!IsRtf())
        CPrintData::PrintTextAtMm(xMm, text, newLine);
}

void CPrintDataRTF::PrintTextCentered(int left, int right, const QString& text, NewLine newLine)
{
    if (!IsRtf())
        return CPrintData::PrintTextCentered(left, right, text, newLine);
    AddCell(HorizontalAlign::Center, left, right, text, newLine);
}

void CPrintDataRTF::PrintTextRight(int right, const QString& text, NewLine newLine)
{
    if (!IsRtf())
        return CPrintData::PrintTextRight(right, text, newLine);
    // The right edge is passed as left, which is where WriteParagraph reads the tab position: 80
    // gives a right-aligned stop at 80.
    AddCell(HorizontalAlign::Right, right, 0, text, newLine);
}

void CPrintDataRTF::PrintPageNumber(int right, int pageNumber, PositionUnit unit, PageNumberStyle style)
{
    if (!IsRtf())
        CPrintData::PrintPageNumber(right, pageNumber, unit, style);
}

void CPrintDataRTF::DrawRuleLine(int left, int right, NewLine newLine)
{
    if (!IsRtf())
        return PrintHorizontalLine(left, right, newLine);
    cells.back().left = left;
    cells.back().right = right;
    // No rule is written, but the cell counts as used, so the next placed text takes a new cell
    // and a table row keeps a column for this one.
    cells.back().inUse = true;
    EndLine(newLine);
}

void CPrintDataRTF::AddTextCell(const QString& text, const QString& face, int points, int left, int right, FontStyles style)
{
    if (!IsRtf())
        return PrintMultiLineText(text, face, points, left, right, style);
    // AddCell gets this same cell from FreeCell and keeps the font set here.
    RtfCell& cell = FreeCell();
    cell.font = {GetFontNumber(face), points, style};
    cell.fontSet = true;
    AddCell(HorizontalAlign::Left, left, right, text, NewLine::Yes);
}

void CPrintDataRTF::PrintPageReference(int right, const QString* pageText)
{
    if (!IsRtf())
        PrintStringRef(right, pageText);
}

void CPrintDataRTF::PrintLogo(const QString& file, HorizontalAlign align, Advance advance, int scalePercent)
{
    if (!IsRtf())
        PrintPictureOnPage(file, align, advance, scalePercent);
}

int CPrintDataRTF::PrintLogoInColumns(const QString& file, HorizontalAlign align, int scalePercent, int left, int right)
{
    return IsRtf() ? 0 : PrintPicture(file, align, scalePercent, left, right);
}

#pragma once

// Printable data whose Print can write an RTF document as well as pages. In RTF mode the texts of a line are collected as cells and
// written as one paragraph with tab stops, or as one table row. Pictures, rules and page numbers are not written.

#include "Util/PUtil/print/PrintData.h"

class CFontNameCollection;
class CPRTFFile;

class CPrintDataRTF : public CPrintData {
public:
    enum class RtfResult { Written, CannotCreate, WriteFailed };

    // A whole export: font table, page header, Print(0) and the end. The header starts on the page after the first page break, with
    // the page number, or for a document without a cover page stands on every page, without it.
    enum class RtfHeader { AfterCover, OnEveryPage };
    [[nodiscard]] RtfResult ExportRtf(const QString& path, const QString& company, const QString& orgNo,
                                      RtfHeader header = RtfHeader::AfterCover);

    // The steps of an export. OpenRtf also writes the font table.
    bool OpenRtf(const QString& path);
    void WriteRtfBody();
    [[nodiscard]] bool CloseRtf();
    // The same steps under the names that the printouts of the annual report use.
    bool BeginRtf(const QString& path) { return OpenRtf(path); }
    void PrintAsRtf() { WriteRtfBody(); }
    [[nodiscard]] bool EndRtf() { return CloseRtf(); }
    bool IsRtf() const { return rtfFile != nullptr; }
    CPRTFFile* GetRtfFile() const { return rtfFile.get(); }
    int GetFontNumber(const QString& face) const;

    // Lets this object print into the other's pages or RTF file. `headerFlags` become the parameter of the page header's provider.
    void AttachOutput(const CPrintDataRTF& other, std::optional<int> headerFlags = {});
    void DetachOutput();
    void ShareOutput(const CPrintDataRTF& other, std::optional<int> headerFlags = {}) { AttachOutput(other, headerFlags); }

    // Starts a table, given the left edge of each column and the right edge of the last. No edges end it.
    // With the setting RTFTable at 0, tables are written as paragraphs.
    void SetTableColumns(std::vector<int> edges);
    void FlushLine();
    void FlushRow() { FlushLine(); }

    void SetFont(const QString& face, int points, FontStyles style = {}) override;
    void SetStandardFont(StandardFont = StandardFont::Regular) override {}
    void PrintTitleLine(const QString&) override {}
    void EnsureLinesFit(int lines) override;
    void LineFeed(int percent = 100) override;
    void MoveDown(int twips) override;
    void NewPage() override;
    // The cursor is neither told nor moved, in either mode; ask the line printer.
    PrintPosition GetPosition() override { return {}; }
    void SetPosition(PrintPosition) override {}
    void UpdateMaxPosition(PrintPosition&) override {}
    QString FitText(const QString& text, int left, int right, CutAt cut = CutAt::End) const override;
    QStringList BreakText(const QString& text, int left, int right) const override;
    QStringList BreakTextMm(const QString& text, int leftMm, int rightMm) const override;
    void PrintText(const QString& text, NewLine newLine = NewLine::No) override;
    void PrintTextAt(int column, const QString& text, NewLine newLine = NewLine::No) override;
    void PrintTextAtMm(int xMm, const QString& text, NewLine newLine = NewLine::No) override;
    void PrintTextCentered(int left, int right, const QString& text, NewLine newLine = NewLine::No) override;
    void PrintTextRight(int right, const QString& text, NewLine newLine = NewLine::No) override;
    void PrintPageNumber(int right, int pageNumber, PositionUnit unit, PageNumberStyle style) override;

    virtual void DrawRuleLine(int left, int right, NewLine newLine = NewLine::No);
    // A wrapped text that ends its line. On pages it is PrintMultiLineText.
    virtual void AddTextCell(const QString& text, const QString& face, int points, int left, int right, FontStyles style = {});
    virtual void PrintPageReference(int right, const QString* pageText);
    virtual void PrintLogo(const QString& file, HorizontalAlign align, Advance advance, int scalePercent);
    virtual int PrintLogoInColumns(const QString& file, HorizontalAlign align, int scalePercent, int left, int right);
    // For a printout that writes something of its own into the RTF output; nothing here.
    virtual void OnRtfHook() {}

private:
    struct RtfFont {
        int number = 0, points = 10;
        FontStyles style;
    };
    struct RtfCell {
        RtfFont font;
        HorizontalAlign align = HorizontalAlign::Left;
        int left = 0, right = 0;
        QString text;
        bool fontSet = false, inUse = false;
    };

    void ResetOutput();
    RtfCell& FreeCell();
    void AddCell(HorizontalAlign align, int left, int right, const QString& text, NewLine newLine);
    void EndLine(NewLine newLine);
    void WriteTableRow();
    RtfFont WriteParagraph();
    bool WriteFont(const RtfCell& cell);

    std::shared_ptr<CPRTFFile> rtfFile; // shared with the objects that are attached
    std::shared_ptr<const CFontNameCollection> fontTable;
    std::vector<RtfCell> cells{1}; // of the line being collected; the last is the current one
    std::vector<int> tableEdges;
    int tableRows = 0;        // under these edges
    bool rowsWritten = false; // since a table was last ended
};

// The appendices whose content lies outside the closing data: the paper appendix, which keeps a number, a title and a ready mark,
// and the external document, a Word, Excel or PDF file copied into the closing's folder "bin/LinkedDoc".
#pragma once

#include "blocks/engine/BlkData2.h"
#include "blocks/engine/tree/AppendixRoles.h"

class COfficeApp;
class CPPdfMerge;

class CBlkEgenBilaga : public CBlkData2 {
public:
    explicit CBlkEgenBilaga(const BlockSetup& setup) : CBlkData2(setup) {}
    void Recalculate(CellId) override {}
};

/// By the extension, in any letter case.
LinkedDocumentType GetLinkedDocumentType(QStringView path);
/// Whether a name stored in a closing may be joined to its folder: one plain component with the extension of a document.
bool IsAcceptableLinkedName(QStringView name);

class CBlkLinkBilaga : public CBlkData2, public ILinkedDocument {
public:
    static constexpr QStringView linkedFolder = u"LinkedDoc";
    static constexpr QStringView pdfFolder = u"PdfLager";

    explicit CBlkLinkBilaga(const BlockSetup& setup);

    /// The name of the copy in "LinkedDoc", without a folder.
    QString fileName;

    /// Empty when the stored name is not a plain document name.
    QString GetLinkedFilePath() const;
    /// The PDF copy keeps the document's extension in its name, so that "a.docx" and "a.xlsx" get copies of their own.
    QString GetPdfPath() const override;
    QString GetLinkedFileName() const override { return fileName; }
    LinkedDocumentType GetDocumentType() const override { return GetLinkedDocumentType(fileName); }
    bool IsPdf() const { return GetDocumentType() == LinkedDocumentType::Pdf; }
    bool IsWord() const { return GetDocumentType() == LinkedDocumentType::Word; }
    bool IsExcel() const { return GetDocumentType() == LinkedDocumentType::Excel; }
    /// Makes the PDF copy where it is missing or older than the document, and adds it to the merge list when one is given.
    bool SaveToPdf(COfficeApp& word, COfficeApp& excel, CPPdfMerge* merge, int bookmarkLevel) override;
    /// In the desktop's program for it; a name that is not a plain document name gets a warning and is not opened.
    bool OpenInDesktop() const;

    /// The copied file goes with the appendix.
    void RefreshLinkedTexts() override;
    void Recalculate(CellId) override {}
    bool WriteExtraState(CPCacheFile& file) const override;
    bool ReadExtraState(CPCacheFile& file) override;
};

/// Registers the classes of the paper appendix and the external document.
void RegisterDocumentAppendices();

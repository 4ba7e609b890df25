#pragma once

// Writes the control words of an RTF document. The document is collected in memory, and replaces the file only when it is complete.

#include "Util/PUtil/print/drawing/PageTypes.h"

#include <QByteArray>
#include <QMargins>

#include <memory>

class SafeFile;

class CPRTFFile {
public:
    CPRTFFile();
    ~CPRTFFile();

    bool Open(const QString& path);
    // False when the file could not be written; an older one is then untouched.
    [[nodiscard]] bool Close();
    const QByteArray& GetBytes() const { return bytes; }

    // Opens the font table, which WritePageSetup closes.
    void WriteDocumentStart();
    void AddFont(const QString& face);
    void WritePageHeader(const QString& company, const QString& orgNo);
    void WritePageSetup(QSize paper, QMargins margins);
    void WriteDocumentEnd();

    // For the header that the first page break writes, with the page number; or, for a document without a cover page, for the one
    // that stands on every page from the first, which the page setup writes.
    enum class HeaderPages { FromSecond, Every };
    void SetHeaderTexts(const QString& company, const QString& orgNo, HeaderPages pages = HeaderPages::FromSecond);
    void PageBreak();

    void BeginParagraph(int spaceBefore);
    enum class TabStop { More, Last };
    void AddTabStop(int twips, HorizontalAlign align, TabStop which);
    // Font number -1 only sets the style.
    void SetFont(int fontNumber, int points, FontStyles style);
    void WriteTab();
    void WriteText(const QString& text);
    void WriteRaw(const QByteArray& rtf) { bytes += rtf; }
    void EndParagraph();

    // With Raw, WriteText takes texts that already are RTF.
    enum class TextKind { Plain, Raw };
    void SetTextKind(TextKind kind) { textKind = kind; }

private:
    void EndFontGroup();
    void WriteHeaderGroup(const QString& company, const QString& orgNo, const QByteArray& pageField);

    std::unique_ptr<SafeFile> file;
    QByteArray bytes;
    QString headerCompany, headerOrgNo;
    HeaderPages headerPages = HeaderPages::FromSecond;
    int nextFontNumber = 0;
    bool fontGroupOpen = false, tabGroupOpen = false, pageHeaderWritten = false;
    FontStyles style;
    TextKind textKind = TextKind::Plain;
};

QByteArray FormatRtfField(const QByteArray& instruction);

// Long texts that the user reads and may print: a scrolling window that draws a text with the codes of CMLDC, and the modal dialog
// around it, which prints the same text on paper.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"
#include "Util/PUtil/print/PrintData.h"

#include <QAbstractScrollArea>

class CTextWnd : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CTextWnd(QWidget* parent = nullptr);

    void SetText(const QString& text);
    const QString& GetText() const { return text; }
    int GetTextLength() const { return static_cast<int>(text.size()); }
    // Without the codes: "@R" is a line break, "@h" and "@v.." tabs, the other codes are dropped.
    QString GetPlainText() const;
    // Lays the text out again, and scrolls to the top.
    void Recalc();
    // Puts the window in the place of a dialog's control, with its id.
    void CreateInPlace(CPDialog& dialog, int controlId);

    void SetFont(const QString& face, int points, bool bold = false);
    // In tenths of a millimetre; -1 for none.
    void SetWrapWidth(int tenthsMm) { wrapWidth = tenthsMm; }
    void SetAlwaysShowScrollBar(bool shown) { alwaysShowScrollBar = shown; }
    int GetScrollOffset() const;
    int GetLineHeight() const { return lineHeight; }
    int GetPageHeight() const { return pageHeight; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    QRect TextArea() const;
    PrintFont Font() const;
    // Moves by whole lines, within the text.
    void ScrollBy(int pixels, bool wholeLines);
    void KeepWholeLines();

    QString text;
    QColor background = Qt::white;
    int marginX = 2, marginY = 2, pageHeight = 0, lineHeight = 0, wrapWidth = -1;
    bool alwaysShowScrollBar = false;
    QString face;
    int points = 0;
    bool bold = false;
};

class CMLTextDlg : public CPDialog2, public CPrintData {
    Q_OBJECT
public:
    // A width of -1 opens 800 pixels wide and wraps the text at 150 mm.
    CMLTextDlg(bool resizable, int templateId, int width = -1, QWidget* parent = nullptr);

    void SetCaption(const QString& text) { caption = text; }
    void SetPrintTitle(const QString& title) { printTitle = title; }
    void SetScreenFont(const QString& face, int points) { screenFace = face, screenPoints = points; }
    void SetPrintFont(const QString& face, int points) { printFace = face, printPoints = points; }
    void SetText(const QString& shown);
    void SetHelpId(int id) { helpId = id; }
    void SetCloseButtonCaption(const QString& text) { closeCaption = text; }
    void SetPrintValue(int value) { printValue = value; }

    virtual int GetWrapWidth() const { return wrapWidth; }
    int GetHelpId() const override;
    CTextWnd& GetTextWnd() const { return *textWnd; }

    bool Print(int parameter) override;
    bool PrintWithSettings(CPrintInfoStruct*) override { return Print(printValue); }

protected:
    void Build() override;
    void OnInitDialog() override;
    void EndWithOK() override { EndDialog(IdOk); }
    void OnCancel() override { EndDialog(IdCancel); }
    bool OnCommand(int id) override;

private:
    QString caption = QStringLiteral("#"), printTitle = QStringLiteral("#");
    QString screenFace = QStringLiteral("Arial"), printFace = QStringLiteral("Arial");
    int screenPoints = 9, printPoints = 11, wrapWidth, templateId, helpId = 0, printValue = -1, initialWidth;
    bool resizable;
    QString text, closeCaption;
    CTextWnd* textWnd;
};

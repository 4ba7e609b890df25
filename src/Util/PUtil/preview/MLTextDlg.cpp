/*
 * Shows marked-up text in a scrolling window, and wraps that window in a dialog that can also
 * print the text. Recalc measures the text in twips and turns the result into a scroll range in
 * pixels; paintEvent draws the text again on a canvas page, moved up by the scroll offset, and
 * paints the page as a picture. Both must use the same font and width, or the range will not fit
 * what is drawn. The dialog keeps its own copy of the text, for printing and for the time before
 * its controls exist.
 */
#include "Util/PUtil/preview/MLTextDlg.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/print/drawing/Canvas.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/print/drawing/PagePlayer.h"
#include "Util/PUtil/print/job/PrintDocument.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

enum Control { TextArea = 9002, Close = 9012, PrintButton = 9013, CancelButton = 9048 };
constexpr int logTemplate = 903, importTemplate = 707;
constexpr int maxFaceLength = 31;
constexpr int defaultWrapTenthsMm = 1500;
constexpr int defaultWidth = 800, defaultHeight = 600;

// At 96 dots per inch, 96 pixels give exactly twipsPerInch. The division is held off zero by qMax.
int PixelsToTwips(int pixels, int dotsPerInch)
{
    return pixels * twipsPerInch / qMax(1, dotsPerInch);
}

} // namespace

CTextWnd::CTextWnd(QWidget* parent) : QAbstractScrollArea(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, viewport(), qOverload<>(&QWidget::update));
    // Qt emits this signal when the slider position has moved but the value has not, so
    // KeepWholeLines can still correct the step.
    connect(verticalScrollBar(), &QAbstractSlider::actionTriggered, this, &CTextWnd::KeepWholeLines);
}

// What the scroll bar itself does, its arrows, its page areas and its thumb, also moves by whole lines.
void CTextWnd::KeepWholeLines()
{
    QScrollBar* bar = verticalScrollBar();
    if (lineHeight > 0) {
        // With lines of 15 pixels, a value of 30 and a slider at 130, the step of 100 is cut to 90
        // and the slider goes to 120. The remainder has the sign of the step, so upward steps are
        // also shortened, never lengthened.
        const int step = bar->sliderPosition() - bar->value();
        bar->setSliderPosition(bar->value() + step - step % lineHeight);
    }
}

void CTextWnd::SetText(const QString& shown)
{
    text = shown;
    Recalc();
    viewport()->update();
}

// Only stores the font. It takes effect at the next Recalc, so set it before the text.
void CTextWnd::SetFont(const QString& newFace, int newPoints, bool newBold)
{
    face = newFace.left(maxFaceLength);
    points = newPoints;
    bold = newBold;
}

PrintFont CTextWnd::Font() const
{
    return {face.isEmpty() ? QStringLiteral("Arial") : face, PointsToTwips(points == 0 ? 8 : points),
            bold ? FontStyle::Bold : FontStyle::Regular};
}

QRect CTextWnd::TextArea() const
{
    QRect area = viewport()->rect().adjusted(marginX, marginY, -marginX, -marginY);
    // The wrap width is in tenths of a millimetre, 254 to the inch; -1 means the full width. At 96
    // dots per inch, 1500 gives 566 pixels, and a narrower window still wins.
    if (wrapWidth != -1)
        area.setWidth(qMin(area.width(), wrapWidth * logicalDpiX() / 254));
    return area;
}

int CTextWnd::GetScrollOffset() const
{
    return verticalScrollBar()->value();
}

void CTextWnd::Recalc()
{
    if (text.isEmpty())
        return;
    const QRect area = TextArea();
    pageHeight = area.height();
    CMLDC context(Font());
    const int dpi = logicalDpiY();
    lineHeight = qMax(1, context.GetLineHeight() * dpi / twipsPerInch);
    const PageRect rect{0, 0, PixelsToTwips(area.width(), logicalDpiX()), PixelsToTwips(qMax(1, area.height()), dpi)};
    // Without a canvas this call serves only for the height it returns, in twips. The width is
    // converted as in paintEvent, so that the lines break at the same places.
    const int textHeight = context.DrawML(nullptr, CMLDC::Mode::Screen, text, rect, TextFlag::NoClip) * dpi / twipsPerInch;
    // The range is the whole lines of the overflow plus one, so that the end of the text can be
    // reached in whole lines. A text of 500 pixels in a page of 300 with lines of 15 gives 13 * 15
    // + 15 = 210.
    int range = textHeight <= pageHeight ? 0 : (textHeight - pageHeight) / lineHeight * lineHeight + lineHeight;
    if (alwaysShowScrollBar)
        range = qMax(range, 1);
    verticalScrollBar()->setRange(0, range);
    verticalScrollBar()->setValue(0);
    verticalScrollBar()->setSingleStep(lineHeight);
    // A page step leaves one line of the old page in view, but is at least one line when the
    // window is very low.
    verticalScrollBar()->setPageStep(qMax(pageHeight - lineHeight, lineHeight));
}

void CTextWnd::ScrollBy(int pixels, bool wholeLines)
{
    QScrollBar* bar = verticalScrollBar();
    int step = std::clamp(pixels, -bar->value(), bar->maximum() - bar->value());
    // Whole lines are counted from the present position, not from the top of the text. The step is
    // cut after the clamp, so it stays within the range.
    if (wholeLines && lineHeight > 0)
        step -= step % lineHeight;
    if (step != 0)
        bar->setValue(bar->value() + step);
}

void CTextWnd::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), background);
    if (text.isEmpty())
        return;
    const QRect area = TextArea();
    // Keeps partly scrolled lines out of the top and bottom margins.
    painter.setClipRect(QRect(0, marginY, viewport()->width(), area.height()));
    const int dpiX = logicalDpiX(), dpiY = logicalDpiY();
    // The whole area is one page for the player; the text moves up by the scroll offset.
    const QSize pageSize(PixelsToTwips(area.width(), dpiX), PixelsToTwips(area.height() + lineHeight, dpiY));
    CCanvas canvas(pageSize);
    // The canvas works in twips, so the pixel offset is converted; as a negative top it moves the
    // text up.
    const int offset = PixelsToTwips(GetScrollOffset(), dpiY);
    CMLDC context(Font());
    context.DrawML(&canvas, CMLDC::Mode::Screen, text, {0, -offset, pageSize.width(), pageSize.height()}, TextFlag::NoClip);
    painter.drawImage(area.topLeft(), RenderPage(canvas.Page(), dpiX * devicePixelRatioF(), {}, background)
                                          .scaled(area.size() + QSize(0, lineHeight) * devicePixelRatioF()));
}

void CTextWnd::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // A new width breaks the lines elsewhere, so the height and the range are measured again, and
    // the view returns to the top.
    Recalc();
}

void CTextWnd::keyPressEvent(QKeyEvent* event)
{
    QScrollBar* bar = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up: ScrollBy(-lineHeight, true); break;
    case Qt::Key_Down: ScrollBy(lineHeight, true); break;
    case Qt::Key_PageUp: ScrollBy(-qMax(pageHeight - lineHeight, lineHeight), true); break;
    case Qt::Key_PageDown: ScrollBy(qMax(pageHeight - lineHeight, lineHeight), true); break;
    case Qt::Key_Home: ScrollBy(-bar->value(), true); break;
    case Qt::Key_End: ScrollBy(bar->maximum() - bar->value(), true); break;
    default: return QAbstractScrollArea::keyPressEvent(event);
    }
    event->accept();
}

void CTextWnd::wheelEvent(QWheelEvent* event)
{
    // The line height is 0 until a text that is not empty has been measured.
    if (lineHeight == 0)
        return;
    const int area = TextArea().height();
    const int lines = QApplication::wheelScrollLines();
    const int step = -event->angleDelta().y() * lines / 120;
    const int down = event->angleDelta().y() < 0 ? 1 : -1;
    ScrollBy(lines <= 0 || step == -1 ? down * area : qMin(step * lineHeight, area), false);
    event->accept();
}

void CTextWnd::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        setFocus();
    // Left unaccepted, so the press goes on to the parent widget.
    event->ignore();
}

QString CTextWnd::GetPlainText() const
{
    QString plain;
    for (qsizetype at = 0; at < text.size();) {
        // Drops the markup codes, each an @ and a letter or digit with possible arguments, and
        // keeps line ends and tabs. "@12Hej@hdu@R" becomes "Hej", a tab, "du" and a line end. An @
        // as the last character is kept as text. A code cut short by the end moves the index past
        // the size, which ends the loop.
        if (text[at] != u'@' || at + 1 >= text.size()) {
            plain += text[at++];
            continue;
        }
        const QChar code = text[at + 1];
        if (code.isDigit()) {
            at += 3;
        } else if (code == u'R') {
            plain += "\r\n", at += 2;
        } else if (code == u'h') {
            plain += u'\t', at += 2;
        } else if (code == u'v') {
            plain += u'\t', at += 4;
        } else if (code == u'l') {
            at += 9;
        } else {
            at += 2;
        }
    }
    return plain;
}

void CTextWnd::CreateInPlace(CPDialog& dialog, int controlId)
{
    QWidget* placeholder = dialog.GetDlgItem(controlId);
    // A second call finds this window under the id and has nothing left to do.
    if (!placeholder || placeholder == this)
        return;
    SetCtrlId(*this, controlId);
    // replaceWidget hands the old layout item back to the caller, who must delete it; the
    // placeholder itself is deleted below.
    if (QLayout* layout = placeholder->parentWidget()->layout())
        delete layout->replaceWidget(placeholder, this);
    setParent(placeholder->parentWidget());
    delete placeholder;
    // setParent hides a widget, so it must be shown again.
    show();
}

// A width of -1 gives the default window width and wraps the text at 150 mm. Any other width is
// the window's initial width, and the text then fills the window.
CMLTextDlg::CMLTextDlg(bool resizable, int templateId, int width, QWidget* parent)
    : CPDialog2(parent), wrapWidth(width == -1 ? defaultWrapTenthsMm : -1), templateId(templateId),
      initialWidth(width == -1 ? defaultWidth : width), resizable(resizable), textWnd(new CTextWnd)
{
    textWnd->SetAlwaysShowScrollBar(true);
}

void CMLTextDlg::SetText(const QString& shown)
{
    text = shown;
    // Before the controls exist the text is only kept; OnInitDialog hands it over.
    if (Content())
        textWnd->SetText(text);
}

int CMLTextDlg::GetHelpId() const
{
    // A help id that has been set wins. Otherwise the log template gives 0 and others an id
    // derived from the template: 707 gives 707 + 131072 = 131779.
    if (helpId != 0)
        return helpId;
    return templateId == logTemplate ? 0 : templateId + 0x20000;
}

void CMLTextDlg::Build()
{
    SetTemplate(templateId, u"#");
    const bool importing = templateId == importTemplate;
    // The default button has the id Close in both forms and ends with OK, so a caller sees
    // importing and closing as the same answer. Only the import form adds a cancel button.
    SetLayout(ui::Column{ui::Stretch(ui::Widget(TextArea, textWnd)),
                         ui::Buttons{ui::Default(Close, importing ? u"&Importera" : u"&Stäng", [this] { EndWithOK(); }),
                                     ui::Button(PrintButton, u"Skriv &ut ..."),
                                     importing ? ui::Button(CancelButton, u"&Avbryt", [this] { OnCancel(); }) : ui::Item{},
                                     importing ? ui::Help() : ui::Item{}}});
}

void CMLTextDlg::OnInitDialog()
{
    // The font and the wrap width come before the text, because SetText measures with them at
    // once.
    textWnd->SetFont(screenFace, screenPoints);
    if (caption != u"#" && !caption.isEmpty())
        setWindowTitle(caption);
    textWnd->SetWrapWidth(GetWrapWidth());
    if (!text.isEmpty())
        textWnd->SetText(text);
    if (!resizable)
        setFixedSize(sizeHint());
    else
        SetDialogSize(qMin(initialWidth, GetWorkArea().width()), qMin(defaultHeight, GetWorkArea().height()));
    if (!closeCaption.isEmpty())
        SetItemText(Close, closeCaption);
    textWnd->setFocus();
}

bool CMLTextDlg::OnCommand(int id)
{
    if (id != PrintButton)
        return CPDialog2::OnCommand(id);
    PrintOrPreview(*this, OutputMode::Print, PrintDialog::Shown, PreviewKind::Modal, std::make_unique<CPrintInfoStruct>());
    return true;
}

bool CMLTextDlg::Print(int)
{
    // An empty text counts as success and adds no page.
    if (text.isEmpty())
        return true;
    if (printTitle != u"#")
        SetPageTitle(printTitle);
    // Prints the dialog's copy in the print font, which is separate from the screen font.
    PrintMultiLineText(text, printFace, printPoints, 0, 100);
    NewPage();
    return true;
}

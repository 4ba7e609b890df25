/*
 * Shows an appendix page at a chosen zoom and turns mouse, keys and commands into calls on the
 * document and its block. Page positions are kept in twips and converted through the zoom, the
 * scroll position and the paper margin, so painting, hit testing, buttons and the text field all
 * share one mapping. Typed text is committed through the document before the focus goes to another
 * cell. A new zoom discards the buttons and builds them again, while scrolling only moves them.
 */
#include "blocks/ui/BlkView.h"

#include "Util/PUtil/print/drawing/Canvas.h"
#include "Util/PUtil/print/drawing/PagePlayer.h"
#include "Util/PUtil/print/drawing/PageTypes.h"
#include "Util/Platform/Prompt.h"
#include "blocks/engine/BlkCollection.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/ui/AppendixList.h"
#include "blocks/ui/BlkDocument.h"
#include "blocks/ui/BlkFrame.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace {

// Grey around the paper, in pixels.
constexpr int paperMargin = 16;
constexpr int lineStep = 20;
// A check box of the form, 3.8 mm wide and 3.9 mm high.
constexpr int checkBoxWidth = 215, checkBoxHeight = 221;

// The font height is in twips: at 96 dpi and 100 % a pixel is 15 twips, so a height of 240 gives
// 16 pixels. At least one pixel is kept, as Qt takes no pixel size of zero.
QFont ScreenFont(const PrintFont& font, double pixelsPerTwip)
{
    QFont shown(font.face);
    shown.setPixelSize(std::max(1, qRound(font.height * pixelsPerTwip)));
    shown.setBold(font.style.testFlag(FontStyle::Bold));
    shown.setItalic(font.style.testFlag(FontStyle::Italic));
    shown.setUnderline(font.style.testFlag(FontStyle::Underline));
    return shown;
}

} // namespace

// The font of a page's button at a zoom: small screens and zooms other than 100 take other sizes of the form's fonts.
int ButtonFontIndex(int font, int zoomPercent, int screenWidth)
{
    // The narrow screen rule comes before the zoom: up to 799 pixels, fonts 13 and 19 become 6 at
    // any zoom.
    if (screenWidth <= 799)
        return font == 13 || font == 19 ? 6 : font;
    if (zoomPercent == 100)
        return font;
    const bool above = zoomPercent > 100;
    // Font 13 becomes 19 at 150 % and 4 at 80 %, whereas font 4 changes only above 100 %. Fonts
    // not listed stay as they are.
    switch (font) {
    case 4: return above ? 5 : font;
    case 13: return above ? 19 : 4;
    case 18: return above ? 22 : 6;
    case 19: return above ? 3 : 0;
    default: return font;
    }
}

// The scroll area whose viewport carries the page, the buttons and the text field. It keeps no
// state of the page and hands its events to the view, using private members that a nested class
// may reach.
class CBlkView::Area : public QAbstractScrollArea {
public:
    explicit Area(CBlkView& view) : QAbstractScrollArea(&view), view(view)
    {
        viewport()->setMouseTracking(true);
        // PaintPage fills the whole dirty rectangle itself, so Qt need not fill it before.
        viewport()->setAutoFillBackground(false);
        setFrameShape(QFrame::NoFrame);
        // The keyboard focus belongs to the view and its field, not to the scroll area around
        // them.
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter painter(viewport());
        view.PaintPage(painter, event->rect());
    }
    // Buttons and field are placed from the scroll position, so they are moved one by one and the
    // page is painted again instead of shifting pixels.
    void scrollContentsBy(int, int) override
    {
        view.MoveControls();
        viewport()->update();
    }
    void resizeEvent(QResizeEvent* event) override
    {
        QAbstractScrollArea::resizeEvent(event);
        // With a fit mode this may change the zoom and build the controls; the ranges are still
        // set below, since without a fit mode the zoom isn't touched.
        view.ApplyFit();
        view.UpdateScrollRanges();
        // Without a fit mode no zoom change builds the buttons and check boxes, so the first layout does.
        view.CreateCellControls();
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton)
            view.ClickAt(event->position().toPoint());
        else if (event->button() == Qt::RightButton)
            view.ShowRowMenuAt(event->position().toPoint());
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        const CBlkData* block = view.GetBlock();
        bool overCell = false;
        if (block) {
            const CBlkDescr& descr = block->GetDescr();
            const CellId id = descr.HitTestCell(view.DeviceToPage(event->position().toPoint()));
            const CBlkPageElement* element = id == noCell ? nullptr : descr.FindElement(id);
            const auto value = element ? block->GetCellValue(id) : std::nullopt;
            // The text cursor shows over input cells only. A cell without a value counts as open,
            // but a computed or hidden one, or one in a hidden group, keeps the arrow.
            overCell = element && element->IsInput() && !block->IsCellInHiddenGroup(id) &&
                       (!value || (value->state != CellState::Computed && value->state != CellState::Hidden));
        }
        viewport()->setCursor(overCell ? Qt::IBeamCursor : Qt::ArrowCursor);
    }

private:
    CBlkView& view;
};

// The reference document is bound to *ownDocument, so ownDocument must stay declared before it in
// the class.
CBlkView::CBlkView(CBlkData& block, QWidget* parent)
    : CAppView(parent), ownDocument(std::make_unique<CBlkDocument>()), document(*ownDocument), band(new CBlkTitleBand(*this)),
      area(new Area(*this)), edit(new CPBlkEdit(*this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(band);
    layout->addWidget(area, 1);
    // As a child of the viewport the field shares its coordinates, which PageToDevice returns.
    edit->setParent(area->viewport());
    edit->hide();
    setFocusPolicy(Qt::StrongFocus);
    // The block is set before the title and the scroll ranges are read; without a block the page
    // size is empty.
    document.SetBlock(block);
    document.AttachView(this);
    setWindowTitle(document.GetTitle());
    UpdateScrollRanges();
}

CBlkView::~CBlkView()
{
    // Stops OnActivateView from committing or focusing while the view is torn down. After OnClosed
    // these steps run a second time, then with an empty list of controls.
    closing = true;
    DestroyCellControls();
    document.OnViewClosed();
}

CBlkData* CBlkView::GetBlock() const
{
    return document.GetBlock();
}

CBlkData2* CBlkView::GetShownBlock() const
{
    // Gives null for a block of another class as well as for no block, so callers must test it.
    return dynamic_cast<CBlkData2*>(GetBlock());
}

QWidget& CBlkView::PageArea() const
{
    return *area->viewport();
}

double CBlkView::PixelsPerTwip() const
{
    // At 96 dpi and 100 % this is 96 / 1440, one pixel for 15 twips; at 150 % it is 0.1.
    return logicalDpiX() * zoom / 100.0 / twipsPerInch;
}

// The forms are laid out on an A4 sheet, whose right margin lies beyond the last element: the paper keeps it, as printed.
QSize CBlkView::PageSizeInPixels() const
{
    const CBlkData* block = GetBlock();
    if (!block)
        return {};
    const QSize size = block->GetDescr().GetPageRecord(0).size;
    // Only the width is widened to A4; the height stays that of the form.
    return QSize(qRound(std::max(size.width(), a4Size.width()) * PixelsPerTwip()), qRound(size.height() * PixelsPerTwip()));
}

void CBlkView::SetZoom(int percent)
{
    percent = std::clamp(percent, 10, 400);
    // The fonts of the controls are made for one zoom, so they are discarded when it changes. At
    // an unchanged zoom they stay, and CreateCellControls returns at once if they are already
    // built.
    if (percent != zoom) {
        DestroyCellControls();
        zoom = percent;
    }
    // The ranges come first: a smaller range can pull the scroll position back, and the controls
    // and the field are placed from that position.
    UpdateScrollRanges();
    CreateCellControls();
    PositionEdit();
    area->viewport()->update();
}

void CBlkView::SetFitMode(Fit mode)
{
    fit = mode;
    ApplyFit();
}

// Derives the zoom from the space left inside the margins. Without a fit mode or a block, or with
// no room left, the present zoom stays.
void CBlkView::ApplyFit()
{
    const CBlkData* block = GetBlock();
    if (fit == Fit::None || !block)
        return;
    const QSize client = area->viewport()->size() - QSize(2 * paperMargin, 2 * paperMargin);
    const int pageWidth = std::max(block->GetDescr().GetPageRecord(0).size.width(), a4Size.width());
    if (pageWidth <= 0 || client.width() <= 0)
        return;
    const double dpi = logicalDpiX();
    // For a page of 12000 twips at 96 dpi, 800 free pixels give exactly 100 %. Cutting off the
    // decimals keeps the page from growing wider than the space, as long as SetZoom need not raise
    // the result to its minimum.
    const int byWidth = int(client.width() * 100.0 * twipsPerInch / (pageWidth * dpi));
    if (fit == Fit::PageWidth) {
        SetZoom(byWidth);
        return;
    }
    // The sheet is measured in tenths of a millimetre, 254 to the inch, so A4 at 96 dpi is about
    // 794 by 1123 pixels. The tighter direction decides: 600 by 600 free pixels give 75 % by width
    // but 53 % by height, so 53 is used.
    const double a4Width = 2100.0 * dpi / 254, a4Height = 2970.0 * logicalDpiY() / 254;
    SetZoom(client.width() / a4Width < client.height() / a4Height ? int(client.width() * 100 / a4Width)
                                                                  : int(client.height() * 100 / a4Height));
}

void CBlkView::UpdateScrollRanges()
{
    // The margin counts on both sides. A page of 1000 pixels with its margins in a window of 600
    // scrolls from 0 to 400, and its page step of 480 leaves a fifth of the old view in sight.
    const QSize page = PageSizeInPixels() + QSize(2 * paperMargin, 2 * paperMargin);
    const QSize client = area->viewport()->size();
    area->horizontalScrollBar()->setRange(0, std::max(0, page.width() - client.width()));
    area->verticalScrollBar()->setRange(0, std::max(0, page.height() - client.height()));
    area->horizontalScrollBar()->setPageStep(client.width());
    area->verticalScrollBar()->setPageStep(client.height() * 4 / 5);
    area->horizontalScrollBar()->setSingleStep(lineStep);
    area->verticalScrollBar()->setSingleStep(lineStep);
}

QPoint CBlkView::GetScrollPosition() const
{
    return {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
}

// The scroll bars hold the values within their ranges, so a target beyond the page ends at its
// edge.
void CBlkView::ScrollTo(QPoint device)
{
    area->horizontalScrollBar()->setValue(device.x());
    area->verticalScrollBar()->setValue(device.y());
}

void CBlkView::ScrollBy(int dx, int dy)
{
    ScrollTo(GetScrollPosition() + QPoint(dx, dy));
}

QPoint CBlkView::DeviceToPage(QPoint point) const
{
    // With no scrolling, 96 dpi and 100 %, pixel (46, 31) lies 30 by 15 pixels into the paper,
    // which is (450, 225) in twips. Points in the margin left of or above the paper come out
    // negative.
    const QPoint onPaper = point + GetScrollPosition() - QPoint(paperMargin, paperMargin);
    return QPoint(qRound(onPaper.x() / PixelsPerTwip()), qRound(onPaper.y() / PixelsPerTwip()));
}

QPoint CBlkView::PageToDevice(QPoint point) const
{
    // The inverse of DeviceToPage up to rounding; a point taken there and back may differ by some
    // twips.
    return QPoint(qRound(point.x() * PixelsPerTwip()), qRound(point.y() * PixelsPerTwip())) - GetScrollPosition() +
           QPoint(paperMargin, paperMargin);
}

QRect CBlkView::PageToDevice(const PageRect& rect) const
{
    // QRect includes its bottom right corner, hence the pixel taken off. A rectangle from 0 to 150
    // twips at 15 twips a pixel covers pixels 16 to 25 when unscrolled, ten in all.
    return QRect(PageToDevice(QPoint(rect.left, rect.top)), PageToDevice(QPoint(rect.right, rect.bottom)) - QPoint(1, 1));
}

PageRect CBlkView::GetClientPageRect() const
{
    const QPoint topLeft = DeviceToPage(QPoint(0, 0));
    const QPoint bottomRight = DeviceToPage(QPoint(area->viewport()->width(), area->viewport()->height()));
    return {topLeft.x(), topLeft.y(), bottomRight.x(), bottomRight.y()};
}

// Paints grey, shadow and paper first, then draws just the visible part of the form into a picture
// and lays it on top. Without a loaded block the grey is all that is painted.
void CBlkView::PaintPage(QPainter& painter, const QRect& dirty)
{
    painter.fillRect(dirty, QColor(0xd8, 0xdc, 0xe0));
    const CBlkData* block = GetBlock();
    if (!block || !block->GetDescr().IsLoaded())
        return;
    const QSize size = block->GetDescr().GetPageRecord(0).size;
    const QRect paper(PageToDevice(QPoint(0, 0)), PageSizeInPixels());
    painter.fillRect(paper.translated(3, 3), QColor(0xa8, 0xae, 0xb4));
    const QRect shown = dirty.intersected(paper);
    if (shown.isEmpty())
        return;
    painter.fillRect(shown, block->GetBackColor());
    // One twip more on each side, so that lines on the edges of the area are drawn whole.
    const QPoint topLeft = DeviceToPage(shown.topLeft()) - QPoint(1, 1);
    const QPoint bottomRight = DeviceToPage(shown.bottomRight() + QPoint(1, 1)) + QPoint(1, 1);
    // Clipped to the form's own page, not to the wider paper, so the strip that PageSizeInPixels
    // adds on the right gets only the background colour.
    const PageRect visible{std::max(0, topLeft.x()), std::max(0, topLeft.y()), std::min(size.width(), bottomRight.x()),
                           std::min(size.height(), bottomRight.y())};
    CCanvas canvas(QSize(visible.Width(), visible.Height()));
    // The canvas is only as large as the visible part, so the page is shifted to bring that part
    // to its origin.
    canvas.Translate(-visible.left, -visible.top);
    block->GetDescr().DrawPage(canvas, *block, 0, PagePart::Whole, visible);
    // On a screen with ratio 2 the picture is rendered at 192 dpi instead of 96 and then marked
    // with the ratio, so it keeps its size on the page but gets the finer pixels.
    const double ratio = painter.device()->devicePixelRatioF();
    QImage picture = RenderPage(canvas.Page(), logicalDpiX() * zoom / 100.0 * ratio, {}, block->GetBackColor());
    picture.setDevicePixelRatio(ratio);
    painter.drawImage(PageToDevice(QPoint(visible.left, visible.top)), picture);
}

void CBlkView::CreateCellControls()
{
    CBlkData* block = GetBlock();
    // When the block isn't loaded the flag stays false, so a later call tries again.
    if (controlsCreated || !block || !block->GetDescr().IsLoaded())
        return;
    DestroyCellControls();
    const CBlkDescr& descr = block->GetDescr();
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The width assumed without a screen lies above the 799 limit of ButtonFontIndex, so the zoom
    // rules apply.
    const int screenWidth = screen ? screen->geometry().width() : 1024;
    for (const CBlkPageElement& element : descr.GetPageRecord(0).elements) {
        if (element.cellId == noCell)
            continue;
        if (element.elementClass == ElementClass::Text && element.isCheckBox) {
            // The box stands in the lower left corner of its text element: with left 500 and
            // bottom 1000 it reaches from (500, 779) to (715, 1000).
            const PageRect box{element.rect.left, element.rect.bottom - checkBoxHeight, element.rect.left + checkBoxWidth,
                               element.rect.bottom};
            CreateCellButton(element.cellId, QStringLiteral(" "), descr.GetFonts().Get(element.font), true, box);
        } else if (element.elementClass == ElementClass::Button) {
            const int font = ButtonFontIndex(element.font, zoom, screenWidth);
            CreateCellButton(element.cellId, element.text, descr.GetFonts().Get(font), element.isCheckBox, element.rect);
        } else {
            continue;
        }
        if (CBlkButton* control = FindCellControl(element.cellId)) {
            // A text that begins with J or j ticks the box. A cell without a value leaves it as
            // created.
            if (control->IsCheckBox())
                if (const auto value = block->GetCellValue(element.cellId))
                    control->setChecked(value->text.startsWith(u'J', Qt::CaseInsensitive));
            // CreateCellButton shows each control, so the block's answer on visibility must be
            // applied after it.
            control->setVisible(block->IsCellControlShown(element));
        }
    }
    controlsCreated = true;
}

bool CBlkView::CreateCellButton(CellId id, const QString& caption, const PrintFont& font, bool checkBox, const PageRect& rect)
{
    auto* control = new CBlkButton(*this, id, caption, checkBox);
    control->setParent(area->viewport());
    // Kept in twips, so that MoveControls can place the button again after each scroll.
    control->pageRect = rect;
    control->setFont(ScreenFont(font, PixelsPerTwip()));
    control->setGeometry(PageToDevice(rect));
    control->show();
    controls.push_back(control);
    return true;
}

// The buttons are children of the viewport, but deleting one also takes it from its parent, so Qt
// doesn't delete it twice. The flag is reset to let CreateCellControls build anew.
void CBlkView::DestroyCellControls()
{
    for (CBlkButton* control : controls)
        delete control;
    controls.clear();
    controlsCreated = false;
}

CBlkButton* CBlkView::FindCellControl(CellId id) const
{
    for (CBlkButton* control : controls)
        if (control->GetCellId() == id)
            return control;
    return nullptr;
}

void CBlkView::MoveControls()
{
    for (CBlkButton* control : controls)
        control->setGeometry(PageToDevice(control->pageRect));
    PositionEdit();
}

void CBlkView::PositionEdit()
{
    if (edit->cellId == noCell) {
        edit->hide();
        return;
    }
    // The font is set before the field is measured, as the bottom alignment below uses its line
    // height.
    edit->SetZoomFont(zoom);
    QRect shown = PageToDevice(edit->pageRect);
    // A font 20 pixels high gives a line of 22, so in a cell of 60 pixels the field's top moves to
    // 22 pixels above the bottom edge. A cell lower than the line keeps its full rectangle.
    if (edit->bottomAligned && edit->cellFont) {
        const int line = qRound(edit->fontMetrics().height() * 1.1);
        if (line < shown.height())
            shown.setTop(shown.bottom() - line);
    }
    edit->setGeometry(shown);
    edit->show();
    // Keeps the field above the buttons that share the viewport.
    edit->raise();
}

// Returns true when the key is used up; false lets the caller pass it on, in some cases after the
// cell has been scrolled into view.
bool CBlkView::HandleNavigationKey(int key, Qt::KeyboardModifiers modifiers)
{
    CBlkData* block = GetBlock();
    if (!block)
        return false;
    const bool ctrl = modifiers.testFlag(Qt::ControlModifier);
    const CBlkDescr& descr = block->GetDescr();
    switch (key) {
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        ScrollBy(0, (key == Qt::Key_PageUp ? -1 : 1) * area->verticalScrollBar()->pageStep());
        // With Ctrl the page only scrolls; without it the focus follows to a cell that is visible
        // after the scroll.
        if (!ctrl)
            document.FocusVisibleCell(*this, key == Qt::Key_PageUp);
        return true;
    case Qt::Key_Home:
    case Qt::Key_End:
        if (ctrl) {
            document.FocusCell(*this, descr.FindCell(block, currentCell, key == Qt::Key_Home ? CellSearch::First : CellSearch::Last), true);
            return true;
        }
        document.EnsureCellVisible(*this);
        return false;
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        // The row commands, before the field takes the key as a cut or a paste.
        if (ctrl || modifiers.testFlag(Qt::ShiftModifier)) {
            RunRowCommand(key == Qt::Key_Delete ? DeleteRow : InsertRow);
            return true;
        }
        document.EnsureCellVisible(*this);
        return false;
    case Qt::Key_Escape:
        // Esc gives back what the cell held before it was typed into; the field keeps the focus.
        if (edit->cellId != noCell && edit->isModified()) {
            document.RefreshEditText(*this);
            edit->setModified(false);
            edit->selectAll();
            document.EnsureCellVisible(*this);
            return true;
        }
        document.EnsureCellVisible(*this);
        return false;
    case Qt::Key_Left:
    case Qt::Key_Right: document.EnsureCellVisible(*this); return false;
    case Qt::Key_Up:
    case Qt::Key_Down:
        if (ctrl) {
            ScrollBy(0, key == Qt::Key_Up ? -lineStep : lineStep);
            return true;
        }
        document.FocusCell(*this, descr.FindCell(block, currentCell, key == Qt::Key_Up ? CellSearch::Previous : CellSearch::Next), true);
        return true;
    default: return false;
    }
}

bool CBlkView::HandleCharacter(QChar character, Qt::KeyboardModifiers modifiers)
{
    return document.HandleTabEnter(*this, character, modifiers.testFlag(Qt::ShiftModifier));
}

void CBlkView::ClickAt(QPoint device)
{
    CBlkData* block = GetBlock();
    if (!block)
        return;
    const CellId id = block->GetDescr().HitTestCell(DeviceToPage(device));
    if (id == noCell || block->IsCellInHiddenGroup(id))
        return;
    // A click on a computed or hidden cell does nothing, so the field stays on the cell it was on.
    if (const auto value = block->GetCellValue(id); value && (value->state == CellState::Computed || value->state == CellState::Hidden))
        return;
    // The open field is committed first; if that fails, the focus doesn't move to the clicked
    // cell.
    if (document.CommitEdit(*this, CBlkDocument::Ask::Yes))
        document.FocusCell(*this, id, false);
}

void CBlkView::ShowRowMenuAt(QPoint device)
{
    document.ShowRowMenu(*this, DeviceToPage(device));
}

void CBlkView::RunRowCommand(Command command)
{
    CBlkData* block = GetBlock();
    if (!block || currentCell == noCell)
        return;
    if (command == DeleteRow) {
        // A block that deletes its own rows asks as the rows of the table do: a row that holds something stays unless the answer is "Ja".
        const QString typed = edit->cellId == currentCell && edit->isModified() ? edit->QLineEdit::text() : QString();
        if (block->IsRowCellFilled(currentCell, typed) && !document.ConfirmDeleteFilledRow())
            return;
        if (!block->IsRowCellLinked(currentCell))
            document.InsertOrDeleteRow(*this, currentCell, RowChange::Deleted);
        return;
    }
    if (command == InsertRow && !block->IsRowCellLinked2(currentCell))
        document.InsertOrDeleteRow(*this, currentCell, RowChange::Inserted);
}

bool CBlkView::OnCommand(int id)
{
    if (id == DeleteRow || id == InsertRow) {
        RunRowCommand(Command(id));
        return true;
    }
    // Relies on the edit commands from Delete to Paste having consecutive numbers. They are taken
    // here even when no cell is being edited.
    if (id >= int(EditCommand::Delete) && id <= int(EditCommand::Paste)) {
        if (edit->cellId != noCell)
            edit->RunEditCommand(EditCommand(id));
        return true;
    }
    if (id == int(EditCommand::Undo))
        return true;
    if (CBlkData* block = GetBlock(); block && block->OnMenuCommand(id))
        return true;
    return CAppView::OnCommand(id);
}

bool CBlkView::OnCtrlQueryChange(int id, ChangeKind /*kind*/)
{
    CBlkData* block = GetBlock();
    if (!block)
        return true;
    // Message boxes are held back while the block is asked. It is a counter, so each raise needs
    // its own lowering and nested calls work.
    ++CBlkDocument::BlockMessageBoxes();
    const bool allowed = block->ConfirmEdit(id);
    --CBlkDocument::BlockMessageBoxes();
    return allowed;
}

void CBlkView::OnControlChanged(CellId id)
{
    CBlkData* block = GetBlock();
    // A change that comes while the field is losing focus isn't passed to the block.
    if (!block || CPBlkEdit::IsLosingFocus())
        return;
    block->CellChanged(id);
}

void CBlkView::OnControlFocused(CellId id)
{
    // The old cell is committed while currentCell still names it; only then does the control's
    // cell take over.
    if (edit->cellId != noCell && edit->cellId != id)
        document.CommitEdit(*this, CBlkDocument::Ask::No);
    currentCell = id;
}

int CBlkView::GetHelpId() const
{
    const CBlkData* block = GetBlock();
    return block ? block->GetHelpContextId(currentCell) : 0;
}

int CBlkView::GetPageHelpId() const
{
    return CPDialog::HelpIdOfTemplate(CVallKorBilDlg::templateId);
}

void CBlkView::ShowHelp()
{
    // Zero stands for no help topic, which is also what GetHelpId gives without a block.
    if (const int id = GetHelpId())
        ShowHelpContext(id, GetPageHelpId());
}

void CBlkView::UpdateAll()
{
    // The window's caption names the appendix as its band does; the frame follows the view's title.
    setWindowTitle(document.GetTitle());
    band->update();
    area->viewport()->update();
}

void CBlkView::RelayoutBlock()
{
    // The text is committed before the layout is rebuilt, as the field's cell may be gone
    // afterwards.
    document.CommitEdit(*this, CBlkDocument::Ask::No);
    DestroyCellControls();
    UpdateScrollRanges();
    CreateCellControls();
    if (currentCell == noCell || document.FocusCell(*this, currentCell, false))
        return;
    // The cell went with the last page of a multi-page form: the keyboard stays in the form, on that cell of the page that is last now.
    const CBlkData2* block = GetShownBlock();
    const int pages = block ? block->GetLayoutPageCount() : 0;
    // With two pages left, the cell is looked for on page index 1 under its page-local id. If that
    // fails too, the focus is set to no cell.
    if (pages < 1 || !document.FocusCell(*this, ToPageCellId(pages - 1, ToPageLocalId(currentCell)), true))
        document.FocusCell(*this, noCell, true);
}

void CBlkView::OnActivateView(bool active)
{
    if (closing)
        return;
    CBlkData* block = GetBlock();
    if (!block)
        return;
    if (active) {
        block->GetBlocks().OnBlockOpened(block->GetRef());
        if (currentCell != noCell)
            document.FocusCell(*this, currentCell, false);
    } else {
        // Leaving the view commits the typed text without asking.
        document.CommitEdit(*this, CBlkDocument::Ask::No);
    }
}

void CBlkView::OnClosed()
{
    // Set before the commit, so that an activation arriving during the closing steps is ignored.
    closing = true;
    document.CommitEdit(*this, CBlkDocument::Ask::No);
    DestroyCellControls();
    document.OnViewClosed();
}

void CBlkView::focusInEvent(QFocusEvent* event)
{
    CAppView::focusInEvent(event);
    if (CBlkData* block = GetBlock()) {
        block->GetBlocks().OnBlockOpened(block->GetRef());
        document.FocusCell(*this, currentCell, false);
    }
}

void CBlkView::keyPressEvent(QKeyEvent* event)
{
    // Only keys that the view has not used up reach the base class.
    if (HandleNavigationKey(event->key(), event->modifiers()))
        return;
    CAppView::keyPressEvent(event);
}

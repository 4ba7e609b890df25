#include "Util/PUtil/controls/PDialog.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PArea.h"
#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/controls/PEditCtrl.h"
#include "Util/PUtil/controls/PageWindow.h"
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/controls/WheelScroll.h"
#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/PUtil/values/Markup.h"
#include "Util/Platform/Prompt.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace {

constexpr int dialogHelpBase = 0x20000;
constexpr QMargins windowMargins{16, 14, 16, 14};
constexpr QMargins pageMargins{12, 10, 12, 10};

const char* TextPropertyOf(const QWidget& item)
{
    for (const char* name : {"text", "title", "currentText"})
        if (item.metaObject()->indexOfProperty(name) >= 0)
            return name;
    return "accessibleName";
}

// An item with the label and the button that belong to it.
QList<QWidget*> WithFollowers(const QWidget& dialog, QWidget& item)
{
    QList<QWidget*> widgets{&item};
    for (QLabel* label : dialog.findChildren<QLabel*>())
        if (label->buddy() == &item)
            widgets << label;
    if (const auto* edit = dynamic_cast<CPEditCtrl*>(&item); edit && edit->GetCompanionButton())
        widgets << edit->GetCompanionButton();
    return widgets;
}

// A window manager cuts a title that does not fit out of its middle, where the step's name is: a window is as wide as its
// title in a bold font, with room for the bar's icon and buttons.
int WidthForTitle(const QWidget& window)
{
    constexpr int barButtonsRoom = 140;
    if (window.windowTitle().isEmpty())
        return 0;
    QFont font = window.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(window.windowTitle()) + barButtonsRoom;
}

bool HoldsFocus(const QWidget& item)
{
    const QWidget* focused = item.window()->focusWidget();
    return focused && (focused == &item || item.isAncestorOf(focused));
}

// A list opens its current row by itself and then lets the key pass.
bool IsInList(const QWidget* widget)
{
    return qobject_cast<const QAbstractItemView*>(widget) != nullptr;
}

bool HoldsWidget(const QLayout& layout, const QWidget& widget)
{
    for (int index = 0; index < layout.count(); ++index) {
        QLayoutItem* item = layout.itemAt(index);
        if (item->widget() == &widget || (item->layout() && HoldsWidget(*item->layout(), widget)))
            return true;
    }
    return false;
}

// Takes the row of buttons that ends the content out of it, so that the dialog can keep it below the part that scrolls.
QLayout* TakeButtonsRow(QWidget& content)
{
    QLayout* whole = content.layout();
    QLayout* column = whole && whole->count() == 1 ? whole->itemAt(0)->layout() : nullptr;
    QLayout* last = column && column->count() > 0 ? column->itemAt(column->count() - 1)->layout() : nullptr;
    if (!ui::IsButtonsRow(last))
        return nullptr;
    column->removeItem(last);
    last->setParent(nullptr);
    // The gap above the row stays as it was in the column.
    const QMargins margins = last->contentsMargins();
    last->setContentsMargins(margins.left(), margins.top() + qMax(column->spacing(), 0), margins.right(), margins.bottom());
    return last;
}

bool IsNumberType(TypeId type)
{
    return type == TypeId::Int || type == TypeId::Long || (type >= TypeId::Num0 && type <= TypeId::Num6);
}

// An integer or a number that does not read is kept as 0, which would change the value behind the user's back. A field that no value
// is bound to is read by its dialog as the digits that lead it, so "1.5" would give one copy or page.
bool ReadsWrong(const CPEditCtrl& edit)
{
    if (const CPCtrlConnector* value = edit.GetConnector())
        return !value->IsValid() && IsNumberType(value->GetTypeId());
    return IsNumberType(edit.GetEditFlags().type) && !edit.IsContentValid();
}

CPEditCtrl* FindUnreadableNumber(const CPDialog& dialog)
{
    for (QWidget* widget : CtrlsOf(dialog)) {
        auto* edit = dynamic_cast<CPEditCtrl*>(widget);
        if (edit && ReadsWrong(*edit) && edit->IsModified() && !edit->IsReadOnly() && widget->isEnabled() && widget->isVisibleTo(&dialog))
            return edit;
    }
    return nullptr;
}

QString UnreadableNumberText(const CPEditCtrl& edit)
{
    if (const CPCtrlConnector* value = edit.GetConnector())
        return value->GetInvalidValueText();
    const TypeId type = edit.GetEditFlags().type;
    return type == TypeId::Int || type == TypeId::Long ? CDInt().GetInvalidValueText() : InvalidNumberText();
}
} // namespace

CPDialog::CPDialog(QWidget* parent) : QDialog(parent) {}

CPDialog::~CPDialog()
{
    ResumeWaitCursor();
}

void CPDialog::Create()
{
    if (std::exchange(opened, true))
        return;
    {
        const QScopedValueRollback whileFilling(stateLock, true);
        if (!std::exchange(built, true))
            Build();
        setResult(0);
        BeginInit();
        OnInitDialog();
        FinishInit();
    }
    SetStateFlags({});
    editPending = false;
    if (IsChildDialog())
        return;
    const bool sized = testAttribute(Qt::WA_Resized);
    if (scroller && minimumSize().isNull())
        setMinimumSize(minimumSizeHint());
    if (!sized)
        resize(sizeHint());
    if (const int wanted = WithinWorkArea({WidthForTitle(*this), height()}).width(); width() < wanted)
        resize(wanted, height());
    if (rememberPosition && isWindow())
        RestoreWindowPos();
    if (!focusWidget())
        FocusFirstTabStop();
}

int CPDialog::DoModal()
{
    if (pageWindow)
        pageWindow->Adopt(*this);
    Create();
    // OnInitDialog may have ended the dialog.
    if (!opened)
        return result();
    if (pageWindow)
        pageWindow->Present(*this);
    SuspendWaitCursor();
    const QPointer self(this);
    const int answer = exec();
    if (self)
        ResumeWaitCursor();
    return answer == QDialog::Rejected ? IdCancel : answer;
}

void CPDialog::SetPageWindow(CPPageWindow* window)
{
    pageWindow = window;
}

void CPDialog::EndDialog(int result)
{
    done(result);
}

void CPDialog::EndWithOK()
{
    CommitFocusedCtrl();
    EndDialog(IdOk);
}

namespace {

// Over a maximised owner, a dialog that has no place of its own stands in the middle of the screen that the owner fills. The window
// manager maximises a window some time after it is asked to, and until then the window stands at its normal place: a dialog centred
// over that would open in a corner of the screen that the window is about to fill.
void CenterOverMaximizedOwner(QDialog& dialog)
{
    const QWidget* owner = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
    if (!owner || !dialog.isWindow() || dialog.testAttribute(Qt::WA_Moved) || !owner->isMaximized())
        return;
    const QSize size = dialog.testAttribute(Qt::WA_Resized) ? dialog.size() : dialog.sizeHint();
    dialog.move(owner->screen()->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
}

} // namespace

void CPDialog::setVisible(bool visible)
{
    if (visible) {
        Create();
        if (!isVisible())
            CenterOverMaximizedOwner(*this);
    }
    QDialog::setVisible(visible);
    // In a window that stays open the focus does not come back by itself with the window's activation.
    if (visible && pageWindow && parentWidget() == pageWindow && pageWindow->isActiveWindow()) {
        if (QWidget* focused = focusWidget(); focused && focused->isVisibleTo(this))
            focused->setFocus(Qt::TabFocusReason);
        else
            FocusFirstTabStop();
    }
}

void CPDialog::done(int result)
{
    if (rememberPosition && isVisible() && isWindow() && !IsChildDialog())
        SaveWindowPos();
    const bool wasOpen = std::exchange(opened, false);
    const QPointer self(this);
    QDialog::done(result);
    if (self && wasOpen)
        OnDestroy();
}

void CPDialog::accept()
{
    FinishWithOK();
}

void CPDialog::FinishWithOK()
{
    CommitFocusedCtrl();
    if (CPEditCtrl* edit = FindUnreadableNumber(*this)) {
        WarningBox(UnreadableNumberText(*edit));
        edit->SetFocusToCtrl(FocusRule::OnlyIfVisible);
        return;
    }
    EndWithOK();
}

void CPDialog::reject()
{
    OnCancel();
}

void CPDialog::SuspendWaitCursor()
{
    while (const QCursor* cursor = QGuiApplication::overrideCursor()) {
        suspendedCursors << *cursor;
        QGuiApplication::restoreOverrideCursor();
    }
}

void CPDialog::ResumeWaitCursor()
{
    while (!suspendedCursors.isEmpty())
        QGuiApplication::setOverrideCursor(suspendedCursors.takeLast());
}

void CPDialog::SetTemplate(int id, QStringView title)
{
    templateId = id;
    if (!title.isEmpty())
        setWindowTitle(title.toString());
}

void CPDialog::SetLayout(const ui::Item& items)
{
    if (IsChildDialog()) {
        content = this;
        items.Fill(*this, pageMargins);
        return;
    }
    content = new QWidget;
    items.Fill(*content, windowMargins);
    foot = TakeButtonsRow(*content);
    // Shows its bars only when the screen is too small for the content.
    scroller = new QScrollArea;
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    scroller->setWidgetResizable(true);
    scroller->setWidget(content);
    ScrollByWheelSteps(*scroller);
    ui::Item(scroller).Fill(*this);
    layout()->setSizeConstraint(QLayout::SetNoConstraint);
    if (foot) {
        const QMargins gap = foot->contentsMargins();
        foot->setContentsMargins(windowMargins.left(), gap.top(), windowMargins.right(), windowMargins.bottom());
        content->layout()->setContentsMargins(windowMargins.left(), windowMargins.top(), windowMargins.right(), 0);
        layout()->setSpacing(0);
        static_cast<QBoxLayout*>(layout())->addLayout(foot);
    }
}

int CPDialog::GetHelpId() const
{
    return HelpIdOfTemplate(templateId);
}

int CPDialog::HelpIdOfTemplate(int templateId)
{
    return templateId == 0 ? 0 : templateId + dialogHelpBase;
}

void CPDialog::AddKindFlags(DialogKinds added)
{
    kinds |= added;
    if (IsChildDialog() && isWindow())
        setWindowFlags(Qt::Widget);
}

bool CPDialog::IsChildDialog() const
{
    return kinds.testAnyFlags(DialogKind::Hosted | DialogKind::Embedded);
}

void CPDialog::SetModified()
{
    SetStateFlags(GetStateFlags() | DialogState::Modified);
}

void CPDialog::SetStateFlags(DialogStates flags)
{
    if (!stateLock)
        states = flags;
}

QWidget* CPDialog::GetDlgItem(int id) const
{
    return FindCtrl(*this, id);
}

QString CPDialog::GetItemText(int id) const
{
    const QWidget* item = GetDlgItem(id);
    if (const auto* edit = dynamic_cast<const CPEditCtrl*>(item))
        return edit->GetText();
    return item ? item->property(TextPropertyOf(*item)).toString() : QString();
}

void CPDialog::SetItemText(int id, QStringView text)
{
    QWidget* item = GetDlgItem(id);
    if (auto* edit = dynamic_cast<CPEditCtrl*>(item)) {
        edit->SetText(text.toString());
        edit->UpdateValue();
    } else if (auto* group = qobject_cast<QGroupBox*>(item)) {
        group->setTitle(GroupTitleText(text));
    } else if (item) {
        item->setProperty(TextPropertyOf(*item), text.toString());
    }
}

QRect CPDialog::GetItemRect(int id) const
{
    const QWidget* item = GetDlgItem(id);
    return item ? QRect(item->mapTo(this, QPoint()), item->size()) : QRect();
}

void CPDialog::MoveFocusOutOf(const QWidget& item)
{
    if (HoldsFocus(item))
        NextCtrl();
}

void CPDialog::EnableItem(int id, bool enable)
{
    QWidget* item = GetDlgItem(id);
    if (!item)
        return;
    if (!enable)
        MoveFocusOutOf(*item);
    for (QWidget* widget : WithFollowers(*this, *item))
        widget->setEnabled(enable);
}

void CPDialog::ShowItem(int id, bool show)
{
    EnableItem(id, show);
    if (QWidget* item = GetDlgItem(id))
        for (QWidget* widget : WithFollowers(*this, *item))
            widget->setVisible(show);
}

void CPDialog::DisableDlgItems(const QList<int>& ids)
{
    for (const int id : ids)
        EnableItem(id, false);
}

void CPDialog::ShowDlgItems(const QList<int>& ids, bool show)
{
    for (const int id : ids)
        ShowItem(id, show);
}

bool CPDialog::IsCtrlValid(int id) const
{
    const auto* control = GetItem<CPCtrl>(id);
    return !control || control->IsContentValid();
}

bool CPDialog::AreAllCtrlsValid() const
{
    return std::ranges::all_of(CtrlsOf(*this), [this](const QWidget* control) { return IsCtrlValid(CtrlIdOf(*control)); });
}

void CPDialog::GotoCell(int gridId, int row, int column)
{
    if (auto* grid = GetItem<CtrlHost>(gridId)) {
        GotoCtrl(gridId);
        grid->FocusCell(row, column);
    }
}

void CPDialog::SetFocusToItem(int id, FocusRule rule)
{
    QWidget* item = GetDlgItem(id);
    if (item && item->isEnabled() && (rule == FocusRule::EvenIfHidden || item->isVisibleTo(this)))
        item->setFocus(Qt::TabFocusReason);
}

void CPDialog::LeadToCtrl(int id)
{
    QWidget* item = GetDlgItem(id);
    if (!item || !item->isEnabled())
        return;
    // A group that the user folds holds the control out of sight: it opens, unless the control is hidden for a reason of its own.
    QList<CPArea*> folded;
    for (QWidget* widget = item; widget && widget != this; widget = widget->parentWidget()) {
        auto* area = widget->parentWidget() ? qobject_cast<CPArea*>(widget->parentWidget()) : nullptr;
        if (area && area->GetKind() == CPArea::Kind::Framed && !area->IsExpanded() && widget == &area->Body())
            folded << area;
        else if (widget->isHidden())
            return;
    }
    for (CPArea* area : std::as_const(folded))
        area->SetExpanded(true);
    SetFocusToItem(id, FocusRule::OnlyIfVisible);
    if (item->isVisibleTo(this))
        ScrollGroupIntoView(*item);
}

void CPDialog::ScrollGroupIntoView(QWidget& widget)
{
    auto* area = FindAncestorOfClass<QScrollArea>(widget);
    if (!area || !area->widget() || area->window() != window() || !isVisible())
        return;
    // A page that has just been made, or whose group has just opened, has its layout still to do: the places are those after it.
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QWidget& content = *area->widget();
    const auto placeOf = [&content](const QWidget& shown) { return QRect(shown.mapTo(&content, QPoint(0, 0)), shown.size()); };
    QRect field = placeOf(widget);
    for (const QWidget* label : WithFollowers(*this, widget))
        field |= placeOf(*label);
    const int margin = fontMetrics().height();
    QRect wanted = field.adjusted(0, -margin, 0, margin);
    for (const QWidget* parent = widget.parentWidget(); parent && parent != &content; parent = parent->parentWidget()) {
        const auto* folding = qobject_cast<const CPArea*>(parent);
        if (qobject_cast<const QGroupBox*>(parent) || (folding && folding->GetKind() == CPArea::Kind::Framed)) {
            if (const QRect group = placeOf(*parent); group.height() <= area->viewport()->height())
                wanted = group | field;
            break;
        }
    }
    QScrollBar& bar = *area->verticalScrollBar();
    const int height = area->viewport()->height();
    int top = bar.value();
    if (wanted.bottom() >= top + height)
        top = wanted.bottom() + 1 - height;
    if (wanted.top() < top)
        top = wanted.top();
    // Where the group does not fit after all, the field itself stays in sight.
    if (field.bottom() >= top + height)
        top = field.bottom() + 1 - height;
    bar.setValue(top);
    area->ensureWidgetVisible(&widget, 0, 0);
}

void CPDialog::FocusFirstTabStop()
{
    for (QWidget* widget = nextInFocusChain(); widget != this; widget = widget->nextInFocusChain()) {
        if (isAncestorOf(widget) && (widget->focusPolicy() & Qt::TabFocus) && widget->isEnabled() && widget->isVisibleTo(this)) {
            // With nothing to use before the row of buttons, the focus starts on the default one, so that Enter goes on rather than back.
            if (foot && HoldsWidget(*foot, *widget))
                for (QPushButton* button : findChildren<QPushButton*>())
                    if (button->isDefault() && button->isEnabled() && button->isVisibleTo(this))
                        widget = button;
            widget->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}

void CPDialog::NextCtrl()
{
    focusNextChild();
}

void CPDialog::EnsureVisible(QWidget& widget)
{
    constexpr int margin = 15;
    auto* area = FindAncestorOfClass<QScrollArea>(widget);
    if (!area || !area->widget() || area->window() != window() || !isVisible())
        return;
    // Qt centres a control larger than the view, which hides the start of a wide grid (its row names) and the top of a tall one: of such
    // a control, the part that the view holds from its top left corner comes into sight.
    const QSize room = area->viewport()->size();
    if (widget.width() <= room.width() - 2 * margin && widget.height() <= room.height() - 2 * margin) {
        area->ensureWidgetVisible(&widget, margin, margin);
        return;
    }
    const QRect wanted = QRect(widget.mapTo(area->widget(), QPoint(0, 0)), widget.size()).adjusted(-margin, -margin, margin, margin);
    const QSize shown = wanted.size().boundedTo(room);
    area->ensureVisible(wanted.x() + shown.width() / 2, wanted.y() + shown.height() / 2, shown.width() / 2, shown.height() / 2);
}

QColor CPDialog::SetColors(QColor back, QColor text)
{
    const QColor previous = testAttribute(Qt::WA_SetPalette) ? GetBackColor() : QColor();
    QPalette colors;
    if (back.isValid())
        colors.setColor(QPalette::Window, back);
    if (text.isValid())
        colors.setColor(QPalette::WindowText, text);
    setPalette(colors);
    setAutoFillBackground(back.isValid());
    return previous;
}

QColor CPDialog::GetBackColor() const
{
    return palette().color(QPalette::Window);
}

bool CPDialog::OnCtrlQueryChange(int, ChangeKind)
{
    return true;
}

void CPDialog::OnCtrlChangeDenied(int)
{
    Beep();
}

void CPDialog::OnCtrlChanged(int id)
{
    SetModified();
    if (id > 0)
        editPending = true;
}

void CPDialog::OnCtrlCommitted(int)
{
    editPending = false;
}

void CPDialog::OnCtrlSetFocus(int id)
{
    lastFocusedCtrlId = id;
    if (QWidget* item = GetDlgItem(id))
        EnsureVisible(*item);
}

bool CPDialog::OnCtrlStep(int id, int step)
{
    auto* control = GetItem<CPCtrl>(id);
    return control && control->Step(step);
}

bool CPDialog::OnBuildContextMenu(CRButtonMenu& menu, MenuCell cell)
{
    AddContextMenuItems(menu, cell);
    return true;
}

bool CPDialog::OnCommand(int id)
{
    switch (id) {
    case IdOk: OnOK(); return true;
    case IdEndWithOk: FinishWithOK(); return true;
    case IdCancel: OnCancel(); return true;
    case IdHelp: OnCommandHelp(); return true;
    default: return false;
    }
}

bool CPDialog::OnBeforeNavigate(const QString& url)
{
    const QLatin1String ownScheme("URN:");
    if (!url.startsWith(ownScheme, Qt::CaseInsensitive))
        return true;
    OnHtmlLink(url.sliced(ownScheme.size()));
    return false;
}

void CPDialog::OnOK()
{
    if (GetDlgItem(IdOk))
        FinishWithOK();
    else
        OnEnterKey();
}

void CPDialog::OnCancel()
{
    EndDialog(IdCancel);
}

void CPDialog::OnEnterKey()
{
    QWidget* focused = focusWidget();
    const auto* edit = dynamic_cast<CPEditCtrl*>(focused);
    if (const auto* own = qobject_cast<CPButton*>(focused); own && own->IsNeverDefault())
        return;
    if (auto* button = qobject_cast<QPushButton*>(focused))
        button->click();
    else if (edit && edit->GetEnterTarget() != 0)
        GotoCtrl(edit->GetEnterTarget());
    else if (!IsInList(focused))
        NextCtrl();
}

void CPDialog::OnCommandHelp()
{
    ShowHelpContext(GetHelpId(), GetPageHelpId());
}

void CPDialog::HandleEnter()
{
    const QList<QWidget*> controls = CtrlsOf(*this);
    const auto enterButton =
        std::ranges::find_if(controls, [](const QWidget* item) { return ui::IsEnterButton(*item) && item->isVisible(); });
    if (qobject_cast<QPushButton*>(focusWidget()) || enterButton == controls.end())
        OnEnterKey();
    else
        static_cast<QPushButton*>(*enterButton)->click();
}

void CPDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        HandleEnter();
    else if (event->key() == Qt::Key_Escape && !IsChildDialog())
        OnCancel();
    else if (event->key() == Qt::Key_F1 && GetHelpId() != 0)
        OnCommandHelp();
    else
        event->ignore();
}

void CPDialog::contextMenuEvent(QContextMenuEvent* event)
{
    CRButtonMenu menu(*this, event->globalPos());
    AddContextMenuItems(menu, {});
    menu.Track();
}

/*
 * Lets the user edit the annual report's documents: a tree lists them, and beside it stand the
 * selected document's heading, its alternative wordings and its content. A change of the tree's
 * current row redraws these parts from the report, with the content either as editing fields or as
 * a printed preview, as the flag review tells. Typed headings and texts wait behind the pending
 * flags until the field is committed or the page is saved, while table edits reach the report
 * through the table model and are marked here. The flag filling mutes the change handlers while
 * code fills the controls. Tree rows hold raw pointers to documents, so whatever replaces or
 * reorders documents must be followed by a rebuild of the tree.
 */
#include "report/ui/ArDlg.h"

#include "Util/PUtil/controls/EllipsisDelegate.h"
#include "Util/PUtil/controls/PButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/controls/PTitleTip.h"
#include "Util/PUtil/controls/RButtonMenu.h"
#include "Util/PUtil/grid/PGrid.h"
#include "Util/PUtil/preview/PreviewCtrl.h"
#include "Util/PUtil/print/job/PrintDocument.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "app/base/views/DialogView.h"
#include "closing/checks/ReportChecks.h"
#include "closing/store/BokfData.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/language/ReportText.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/RepTabell.h"
#include "report/annual/model/ReportAlt.h"
#include "report/annual/model/ReportRub.h"
#include "report/annual/print/RepVisitorPrint.h"
#include "report/annual/style/ArTextStyle.h"
#include "report/ui/ARDialogView.h"
#include "report/ui/ArSDlg.h"
#include "report/ui/PRichEditCtrl.h"
#include "report/ui/PTranslateEdit.h"
#include "report/ui/PreviewCtrlMetaClick.h"
#include "report/ui/RichEditTxtConverter.h"
#include "report/ui/TranslateDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QScopedValueRollback>
#include <QScreen>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <limits>
#include <map>

namespace {

// Column 0 of a document's row carries the document's address under this role. The heading row
// carries none, and that is how the code tells the two apart.
constexpr int rubricRole = Qt::UserRole;
constexpr int maxHeadingLength = 250;
// The tree of documents takes at most this part of the screen's width.
constexpr int treeShareOfScreen = 4;
// The document's id, which stays readable when the report that the rows were filled from has been replaced.
constexpr int docIdRole = Qt::UserRole + 1;

// The map is a local static, so it is created by the first call and can be filled from static
// initialisers in other source files, whatever order they run in.
std::map<QString, EditorCommands>& EditorExtensions()
{
    static std::map<QString, EditorCommands> extensions;
    return extensions;
}

// Gives null for no item as well as for the heading row, whose empty variant converts to a null
// pointer. Callers rely on this single test for "no document is selected".
CReportRub* RubricOf(const QTreeWidgetItem* item)
{
    return item ? static_cast<CReportRub*>(item->data(0, rubricRole).value<void*>()) : nullptr;
}

// Whether the closing's rule set offers the alternative in the list.
bool IsOffered(const CReportAlt& alt, const ClosingSettings& closing)
{
    // The setting k2ReportAlternatives wins over the framework: a K3 closing that has it set gets
    // the K2 alternatives, because this test comes before the one for K3.
    if (closing.framework == RuleSet::K2 || closing.k2ReportAlternatives)
        return alt.kind == AltKind::K2;
    if (closing.framework == RuleSet::K3)
        return alt.kind == AltKind::K3;
    // Under the other frameworks an xbrl alternative passes only if xbrlNoExport is set too. For
    // example, xbrl with xbrlNoExport and neither k2Only nor k3Only is offered, but xbrl alone is
    // not.
    return !(alt.xbrl && !alt.xbrlNoExport) && !alt.k2Only && !alt.k3Only;
}

// Notes which row was the current one when the mouse went down on the tree.
class PressWatch : public QObject {
public:
    // The viewport is the parent, so it deletes the watcher when it goes itself. The function must
    // stay callable as long as the viewport lives.
    PressWatch(QWidget& viewport, std::function<QTreeWidgetItem*()> current) : QObject(&viewport), current(std::move(current))
    {
        viewport.installEventFilter(this);
    }
    // Meant for comparison with the clicked row, not for reading through: the row may have been
    // deleted since the press.
    QTreeWidgetItem* currentAtPress = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The filter sees the press before the tree acts on it, so current() still gives the row
        // that was current before the click. The event is then passed on untouched.
        if (event->type() == QEvent::MouseButtonPress)
            currentAtPress = current();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<QTreeWidgetItem*()> current;
};

// No cell of the alternative's first table holds a text.
bool HasOnlyEmptyTable(const CReportAlt* alt)
{
    // The first table found decides, and later tables are not looked at. A table without rows or
    // columns counts as empty and gives true, whereas a null alternative or one without a table
    // gives false.
    for (int index = 0; alt && index < alt->GetItemCount(); ++index)
        if (const CRepTabell* table = alt->GetTable(index)) {
            for (int row = 0; row < table->GetRowCount(); ++row)
                for (int column = 0; column < table->GetColumnCount(); ++column)
                    if (!table->GetCellText(column, row).isEmpty())
                        return false;
            return true;
        }
    return false;
}

} // namespace

// A second call with the same owner replaces the first one's function. The functions run in the
// dialog's constructor, so an addition reaches the dialogs created after it and not one that is
// already open.
void AddEditorCommands(QStringView owner, EditorCommands add)
{
    EditorExtensions()[owner.toString()] = std::move(add);
}

namespace {

// Until SetDigitalEditRules is called the rules are default-constructed, and their functions may
// be empty. Each use therefore tests the function before calling it.
DigitalEditRules& EditRules()
{
    static DigitalEditRules rules;
    return rules;
}

// Read once a run.
bool ShowsDocumentIds()
{
    static const bool shown = ReadSettingInt(u"VisaDokumentId") == 1;
    return shown;
}

} // namespace

void SetDigitalEditRules(DigitalEditRules rules)
{
    EditRules() = std::move(rules);
}

// The caption of the heading row is settled here from the framework, so a framework changed later
// does not show in a dialog that already exists.
CArDlg::CArDlg()
    : CVallkorBaseDialog(nullptr, LockScope::AnnualReport),
      rootCaption(books.closing.framework == RuleSet::K2AnnualAccounts ? QStringLiteral("Årsbokslut") : QStringLiteral("Årsredovisning"))
{
    AddCommands();
    AddShortcuts();
    // The added functions run in the order of their owners' names, as the map sorts them. They
    // come after the dialog's own commands, but Cmd::Delete and Cmd::Change look up the commands
    // that they forward to by id when they are used, so those may be added this late.
    for (const auto& [owner, add] : EditorExtensions())
        add(*this);
}

CArDlg::~CArDlg()
{
    // The child widgets are destroyed after this class's own members, and focus may move while
    // that happens. The handler reads members through this, so it has to be disconnected before
    // they go.
    QObject::disconnect(focusWatch);
}

// Gives null when there is no frame, when the report page is not open, or when the open page is of
// another class. Callers must be ready for all three.
CArDlg* CArDlg::FindOpen()
{
    FrameServices* frame = FrameIfAny();
    return frame ? dynamic_cast<CArDlg*>(frame->pages.GetOpenPage(Page::Report)) : nullptr;
}

CReportCtrl& CArDlg::Report() const
{
    return closingData.GetReport();
}

// Creates the controls, hands them to the layout under their ids and connects the signals last.
// That order is needed because GetItem and AlternativeList find a control by the id that the
// layout gave it.
void CArDlg::Build()
{
    using namespace ui;
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    tree->setColumnCount(2);
    // With the last section stretching, the mark's column would take the spare width. It is
    // switched off so that the title column gets what the marks leave over.
    tree->header()->setStretchLastSection(false);
    tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    tree->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    tree->setSelectionMode(QAbstractItemView::SingleSelection);
    tree->setItemDelegate(new EllipsisDelegate(tree));
    preview = new CPreviewCtrlMetaClick;
    preview->onRightClick = [this](QPoint point) { OnPreviewRightClick(point); };
    // The mode change hides the preview, so it waits until the preview has finished handling its
    // own double click. With this as context the call is dropped if the dialog is gone by then.
    preview->onDoubleClick = [this] { QTimer::singleShot(0, this, [this] { RunOwnCommand(ToggleMode); }); };
    auto* headingEdit = new CPTranslateEdit(*this);
    headingEdit->setMaxLength(maxHeadingLength);
    const auto goTo = [this](int id, QStringView text, int pageId) { return Button(id, text, [this, pageId] { GoToPage(pageId); }); };
    SetTemplate(819, u"Årsredovisning");
    SetLayout(Row{
        Column{Label(u"{b:&Dokument}"), Stretch(Widget(Documents, tree).MinSize(34, 20)),
               Row{Button(MoveDown, u"Fl&ytta ned", [this] { MoveDocument(1); }),
                   Button(MoveUp, u"Flytta u&pp", [this] { MoveDocument(-1); }), Spring()},
               Row{Button(ExpandAll, u"Expandera a&lla", [this] { ExpandAllDocuments(); }),
                   Button(CollapseAll, u"K&omprimera alla", [this] { CollapseAllDocuments(); }), Spring()}},
        Stretch(Column{
            Form{{u"R&ubrik:", Widget(Heading, headingEdit)},
                 {u"Al&ternativ:", Row{Stretch(DropDown(Alternatives).Width(40)), Label(u"").Id(AlternativeCount)}}},
            Stretch(Widget(Preview, preview).MinSize(60, 20)),
            Stretch(Panel(ItemArea, Column{Stretch(RichEdit(TextBefore).MinSize(60, 6)), Stretch(Grid(Table, tableModel).MinSize(60, 6)),
                                           Stretch(RichEdit(TextAfter).MinSize(60, 6))})
                        .Hidden()),
            // The previews go below the pages to go to where the page is too narrow for both, as on a screen of 1024 x 768.
            WrappingRow{Row{Label(u"{b:Gå till:}"), goTo(BalanceTemplate, u"BR-&mallen", Page::BalanceTemplate),
                            goTo(IncomeTemplate, u"&RR-mallen", Page::IncomeTemplate), goTo(Appendices, u"B&ilagor", Page::Appendices),
                            goTo(AccountSummary, u"Konto&sammanställning", Page::AccountSummary)},
                        Row{Spring(), Button(PreviewReport, u"F&örhandsgranska...", [this] { PreviewWholeReport(Language::Swedish); }),
                            Button(PreviewEnglish, u"F&örhandsgranska engelsk...", [this] { PreviewWholeReport(Language::English); })}},
            Row{Spring(), Label(u"").Id(DocumentId).Hidden()}})});
    // Enter never moves a document: the order of the report changes only by a click, Space or the buttons' Alt keys.
    for (const int id : {MoveDown, MoveUp})
        GetItem<CPButton>(id)->NeverDefault();
    // FillTree clears and adds rows with filling set, so the current row's changes on the way
    // redraw nothing. The caller selects a row afterwards, and that selection does the redrawing.
    QObject::connect(tree, &QTreeWidget::currentItemChanged, tree, [this] {
        if (!filling)
            OnSelectionChanged();
    });
    // A click on the row that is selected already is a selection too, as the keyboard's.
    auto* press = new PressWatch(*tree->viewport(), [tree] { return tree->currentItem(); });
    // With row 2 current, a click on row 3 notes row 2 at the press and then changes the current
    // row, which refreshes the page. The click compares 3 with 2 and does nothing more. A second
    // click on row 3 finds 3 at both ends and refreshes through this handler.
    QObject::connect(tree, &QTreeWidget::itemClicked, tree, [this, press](QTreeWidgetItem* item) {
        if (!filling && item == press->currentAtPress)
            OnSelectionChanged();
    });
    tree->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(tree, &QWidget::customContextMenuRequested, tree, [this](QPoint point) { ShowTreeMenu(point); });
    // The heading row stays open.
    QObject::connect(tree, &QTreeWidget::itemCollapsed, tree, [tree](QTreeWidgetItem* item) {
        // Top-level items have no parent, so this reopens the heading row and leaves documents
        // closed when the user closes them.
        if (!item->parent())
            tree->expandItem(item);
    });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [this] { RunOwnCommand(ToggleMode); });
    // A title that the narrow tree cuts off is shown whole over its row while the mouse rests on it.
    tree->setMouseTracking(true);
    tree->viewport()->setMouseTracking(true);
    auto* titleTip = new CPTitleTip(*tree->viewport());
    QObject::connect(tree, &QTreeWidget::itemEntered, titleTip, [tree, titleTip](QTreeWidgetItem* item, int column) {
        if (column != 0)
            return;
        // The style keeps the text this far from either side of its column, and cuts it where it does not fit between.
        const int margin = tree->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, tree) + 1;
        // This rectangle spans all columns of the row, so its right edge is moved back into the
        // title column below. A column at 0 that is 200 wide, with a margin of 3, ends the title
        // at 196.
        QRect title = tree->visualItemRect(item);
        title.setRight(tree->header()->sectionViewportPosition(0) + tree->header()->sectionSize(0) - 1 - margin);
        titleTip->setFont(item->font(0));
        titleTip->Show(item->text(0), margin, title);
    });
    // The signal activated comes from the user's choice and not from setCurrentIndex, so
    // FillAlternatives can set the current row without ending up in ChooseAlternative.
    QObject::connect(&AlternativeList(), &QComboBox::activated, tree, [this](int row) { ChooseAlternative(row); });
    // The tree and the table are no framework fields: the keyboard in them leaves the text fields too, so that the text commands
    // (superscript, a field, the translation) no longer go to a text that was left. A button keeps the text that was being edited.
    focusWatch = QObject::connect(qApp, &QApplication::focusChanged, tree, [this](QWidget*, QWidget* now) {
        const auto inText = [now](const QWidget* text) { return text && (now == text || text->isAncestorOf(now)); };
        // A null widget means that the focus left the application, and one outside the dialog
        // belongs to another page or window. In both cases the remembered text field is kept, so a
        // text command still finds it afterwards.
        if (now && isAncestorOf(now) && !qobject_cast<QAbstractButton*>(now) && !inText(GetTextEdit(TextBefore)) &&
            !inText(GetTextEdit(TextAfter)))
            lastRichEdit = -1;
    });
}

// The reference is taken from the layout by id, so this may be called only after Build has run.
// The same holds for AlternativeList.
QTreeWidget& CArDlg::Tree() const
{
    return *GetItem<QTreeWidget>(Documents);
}

CPCombo& CArDlg::AlternativeList() const
{
    return *GetItem<CPCombo>(Alternatives);
}

void CArDlg::AddCommands()
{
    for (const int move : {Cmd::First, Cmd::Previous, Cmd::Next, Cmd::Last})
        commands.Add(
            move, [this, move] { MoveSelection(move); }, [this, move] { return CanMoveSelection(move); });
    commands.Add(
        Cmd::New, [this] { OpenStandardDocuments(); }, [] { return Frame().IsDocumentOpen(); });
    // The owner of deletion adds 1107; the view's Ctrl+R reaches it here.
    commands.Add(
        Cmd::Delete, [this] { commands.Run(DeleteDocument); },
        [this] { return GetSelectedDocument() != nullptr && commands.GetState(DeleteDocument).enabled; });
    // The view's "Ändra" and Ctrl+Ä open the document dialog, which its owner adds as 45000.
    commands.Add(
        Cmd::Change, [this] { commands.Run(ModifyDocument); },
        [this] { return GetSelectedDocument() != nullptr && commands.GetState(ModifyDocument).enabled; });
    commands.Add(
        Cmd::MarkReady, [this] { ToggleReadyMark(); }, [this] { return GetSelectedDocument() != nullptr; });
    // The root row has nothing to edit, but in Redigera it shows nothing either: "Granska" there previews the whole report.
    commands.Add(
        ToggleMode,
        [this] {
            SetReviewMode(!review);
            FocusAfterModeChange();
        },
        [this] { return GetSelectedDocument() != nullptr || !review; });
    // The field lastRichEdit holds the id of the text field last used, or -1 when there is none.
    // Testing it instead of the focus keeps the command enabled while a button has the keyboard.
    const auto inTextField = [this] { return !review && lastRichEdit > 0; };
    const auto editing = [this] { return !review && GetSelectedDocument() != nullptr; };
    commands.Add(
        Bold, [this] { ToggleEffect(Effect::Bold); }, editing);
    commands.Add(
        Italic, [this] { ToggleEffect(Effect::Italic); }, editing);
    commands.Add(
        Underline, [this] { ToggleEffect(Effect::Underline); }, editing);
    commands.Add(
        Superscript, [this] { ApplyEffect(&CPRichEditCtrl::ToggleSuperscript); }, inTextField);
    commands.Add(
        Translate, [this] { OnTranslate(); }, [=] { return editing() && CARDialogView::IsEnglishEnabled(); });
    commands.Add(
        InsertLineBreak, [this] { OnInsertLineBreak(); }, editing);
    // It has no state function, because OnProperties decides from the keyboard's position at the
    // moment it runs and does nothing where no properties apply.
    commands.Add(Properties, [this] { OnProperties(); });
    const auto inTable = [this] {
        // Two row numberings meet here: the model counts the heading row as 0, while
        // GetCurrentTableRow counts from the first data row. Grid row 1 is table row 0, so the
        // test for at least 0 shuts out the heading row, and MayChangeRows is given the grid's
        // number.
        return !review && tableModel.GetCurrentTable() && GetCurrentTableRow() >= 0 && tableModel.MayChangeRows(tableModel.GetCurrentRow());
    };
    commands.Add(
        Cmd::InsertRow, [this] { InsertTableRow(); }, inTable);
    commands.Add(
        Cmd::DeleteRow, [this] { DeleteTableRow(); }, inTable);
}

void CArDlg::AddShortcuts()
{
    // A shortcut stores just a command id and looks it up when the keys are pressed. An id that
    // AddCommands does not register, such as TraceAccount, can therefore be listed before its
    // command is added.
    const struct {
        int command;
        QKeySequence keys;
    } shortcuts[] = {{Bold, QKeySequence(Qt::CTRL | Qt::Key_F)},
                     {Italic, QKeySequence(Qt::CTRL | Qt::Key_E)},
                     {Underline, QKeySequence(Qt::CTRL | Qt::Key_U)},
                     {Translate, QKeySequence(Qt::CTRL | Qt::Key_Odiaeresis)},
                     {TraceAccount, QKeySequence(Qt::CTRL | Qt::Key_M)},
                     {LinkReferences, QKeySequence(Qt::CTRL | Qt::Key_O)},
                     {InsertLineBreak, QKeySequence(Qt::CTRL | Qt::Key_Return)},
                     {RowPropertiesCommand, QKeySequence(Qt::ALT | Qt::SHIFT | Qt::Key_Return)},
                     {Properties, QKeySequence(Qt::ALT | Qt::Key_Return)}};
    for (const auto& [command, keys] : shortcuts) {
        auto* shortcut = new QShortcut(keys, this);
        // The keys work only while the keyboard is in the dialog or one of its children, which
        // leaves the same combinations free for the rest of the window.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        QObject::connect(shortcut, &QShortcut::activated, this, [this, id = command] { commands.Run(id); });
    }
}

// Replaces the selection in the open cell editor, or the empty range at its cursor, with a line
// break and hands the whole new text to the grid. It returns false and changes nothing when the
// preview is shown, the keyboard is outside the grid or the change is refused.
bool CArDlg::OnInsertLineBreak()
{
    auto* grid = GetItem<CPGrid>(Table);
    QWidget* focused = QApplication::focusWidget();
    // The query comes last because it may put questions to the user. Those should appear only when
    // there really is a cell to change.
    if (review || !grid->isVisible() || !focused || !grid->isAncestorOf(focused) || !OnCtrlQueryChange(Table, ChangeKind::Editing))
        return false;
    QString text;
    qsizetype from = 0, to = 0;
    if (auto* line = qobject_cast<QLineEdit*>(focused)) {
        text = line->text();
        from = line->hasSelectedText() ? line->selectionStart() : line->cursorPosition();
        // Without a selection both ends equal the cursor, so the text is split there and nothing
        // is removed.
        to = line->hasSelectedText() ? line->selectionEnd() : from;
    } else if (auto* lines = qobject_cast<QPlainTextEdit*>(focused)) {
        text = lines->toPlainText();
        from = lines->textCursor().selectionStart();
        to = lines->textCursor().selectionEnd();
    } else {
        // The keyboard is on the grid itself or on another kind of child, so there is no editor
        // text or cursor to work from.
        return false;
    }
    // A line edit shows CR LF as it stands; the cell keeps CR LF.
    QString broken = text.left(from) + u'\n' + text.mid(to);
    // All breaks are first reduced to a bare line feed and then widened again. The text "a", CR
    // LF, "b" with a break added at its end thus gets two clean CR LF pairs. Without the first
    // step the existing pair would turn into CR CR LF.
    broken.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
    return grid->SetCurrentText(broken);
}

void CArDlg::OnInitDialog()
{
    // What is shown depends on settings and not on the selected document, but ShowDocumentId may
    // still bring the id forward later when it does not match the heading.
    ShowItem(PreviewEnglish, CARDialogView::IsEnglishEnabled());
    ShowItem(DocumentId, ShowsDocumentIds());
    if (!EnsureReport()) {
        // Nothing to edit: the front page of the group instead.
        QTimer::singleShot(0, [] {
            // The navigation runs after the initialisation has returned. It captures nothing from
            // the dialog, so it works even if the page has been closed meanwhile, and it asks for
            // the frame again because that may be gone too.
            if (FrameServices* frame = FrameIfAny())
                frame->NavigateToPage(Page::ReportFront);
        });
        return;
    }
    FillTree();
    // Row 0 is the heading row, so row 1 is the first document. A report without documents falls
    // back to the heading row. FillTree leaves no row current, so this selection is what fills the
    // rest of the page.
    SelectRow(GetRowCount() > 1 ? 1 : 0);
}

// Returns true when there is a report to edit. If there is none, it makes sure that the closing
// can be edited and lets the user add standard documents. A false result makes OnInitDialog leave
// the page.
bool CArDlg::EnsureReport()
{
    if (Report().GetDataDoc())
        return true;
    CBaseBokfData& closing = books.closing;
    // UnlockForEdit is called when the closing is not open or is locked, and passed over for one
    // that is open and unlocked. A refusal ends the attempt before any dialog is shown.
    if ((!closing.isOpen || closing.IsLocked(LockScope::AnnualReport)) && !closing.UnlockForEdit(LockScope::AnnualReport))
        return false;
    OpenStandardDocuments();
    // The report itself is asked again instead of trusting the dialog's answer, since what counts
    // is whether there are documents to show now.
    if (!Report().GetDataDoc())
        return false;
    Frame().RefreshNavigationTree();
    return true;
}

// Returns whether documents were created, not whether the dialog was closed with OK. It is also
// called by EnsureReport before the tree has been filled, and then the tree is left alone.
bool CArDlg::OpenStandardDocuments()
{
    CArSDlg dialog(this);
    // Tells the dialog whether there is no report yet.
    dialog.Init(Report().GetDataDoc() == nullptr);
    if (dialog.DoModal() != IdOk)
        return false;
    // From the tree, the editor goes on with the document that was added last.
    if (Tree().topLevelItemCount() > 0) {
        RefreshTree();
        ExpandAllDocuments();
        if (!dialog.GetLastCreatedId().isEmpty())
            SelectDocumentById(dialog.GetLastCreatedId());
    }
    return dialog.HasCreated();
}

// Rebuilds all rows and leaves none of them current. The caller must select a row afterwards,
// because the signals are muted here and the fields would otherwise keep showing the document from
// before.
void CArDlg::FillTree()
{
    const QScopedValueRollback quiet(filling, true);
    QTreeWidget& tree = Tree();
    tree.clear();
    auto* root = new QTreeWidgetItem(&tree, {rootCaption});
    QFont bold = root->font(0);
    bold.setBold(true);
    root->setFont(0, bold);
    if (CReportDoc* doc = Report().GetDataDoc()) {
        // This runs before the rows are made, so the titles and marks that AddRows reads are those
        // that stand after the refresh.
        Report().RefreshNotes();
        for (CReportRub& rubric : doc->Rubrics())
            AddRows(*root, rubric);
    }
    tree.expandAll();
    FitTreeWidth();
}

// The tree is as wide as its longest title where the screen leaves room: up to a quarter of its width, never narrower than its layout.
void CArDlg::FitTreeWidth()
{
    QTreeWidget& tree = Tree();
    // The layout's own minimum is remembered at the first call, because the last line overwrites
    // it. Read anew each time, it would keep the widest value so far, and the tree could not
    // shrink again.
    if (narrowestTree == 0)
        narrowestTree = tree.minimumWidth();
    const QScreen* shown = screen();
    // On a screen 1920 wide the room is 480. With a layout minimum of 300, a wanted width of 600
    // gives 480, one of 400 gives 400 and one of 200 gives 300. Without a screen the room is 0 and
    // the layout's minimum stands.
    const int room = shown ? shown->availableGeometry().width() / treeShareOfScreen : 0;
    // QTreeView makes sizeHintForColumn protected, while its base class has it public. The base
    // reference makes the call possible and still reaches the tree's own version.
    const QAbstractItemView& view = tree;
    const int wanted = view.sizeHintForColumn(0) + view.sizeHintForColumn(1) + 2 * tree.frameWidth() +
                       tree.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &tree);
    tree.setMinimumWidth(std::max(narrowestTree, std::min(wanted, room)));
}

void CArDlg::ExpandAllDocuments()
{
    // The chosen document stays chosen, and in sight.
    QTreeWidget& tree = Tree();
    QTreeWidgetItem* chosen = tree.currentItem();
    tree.expandAll();
    // With nothing chosen, or just the heading row, the first document is selected, or the heading
    // row if there are no documents.
    if (!chosen || !chosen->parent())
        SelectRow(GetRowCount() > 1 ? 1 : 0);
    else
        tree.scrollToItem(chosen);
}

void CArDlg::ExpandSelectedDocument()
{
    QTreeWidgetItem* item = Tree().currentItem();
    // Climbs to the nearest document at level 2 or above. From level 4 it passes 3 and stops at 2,
    // while a selected document at level 1 or 2 is its own starting point.
    while (item && RubricOf(item) && RubricOf(item)->level > 2)
        item = item->parent();
    // The heading row and an empty selection end here, so nothing is opened for them.
    if (!item || !RubricOf(item))
        return;
    const QScopedValueRollback quiet(filling, true);
    Tree().expandRecursively(Tree().indexFromItem(item));
}

void CArDlg::CollapseAllDocuments()
{
    // The main documents close over open sub-documents, so that opening one shows all its levels.
    QTreeWidget& tree = Tree();
    tree.expandAll();
    if (QTreeWidgetItem* root = tree.topLevelItem(0))
        for (int index = 0; index < root->childCount(); ++index)
            root->child(index)->setExpanded(false);
    // The row chosen before may now lie inside a closed document. The heading row is in sight
    // whatever was closed.
    SelectRow(0);
}

// Adds one row for the document and then, by calling itself, rows for those below it, in the order
// in which the report holds them. The row keeps the address of the document, so the document must
// not be moved or destroyed while the row is in use.
void CArDlg::AddRows(QTreeWidgetItem& parent, CReportRub& rubric)
{
    auto* item = new QTreeWidgetItem(&parent, {rubric.GetTitle(CReportRub::Title::Numbered), rubric.status.GetText()});
    // The address goes in as void* because RubricOf reads it back as void*. A variant holding
    // another pointer type would not convert and would look like the heading row.
    item->setData(0, rubricRole, QVariant::fromValue(static_cast<void*>(&rubric)));
    item->setData(0, docIdRole, rubric.docId);
    for (CReportRub& child : rubric.Rubrics())
        AddRows(*item, child);
}

// Rewrites just the text of the mark's column, so the selection, the open rows and the scroll
// position survive. RefreshTree or FillTree would disturb them.
void CArDlg::ShowReadyMarks()
{
    for (QTreeWidgetItem* item : Rows())
        if (const CReportRub* rubric = RubricOf(item))
            item->setText(1, rubric->status.GetText());
}

// Lists the rows from top to bottom, each document before its children, and includes rows hidden
// in closed documents. Row numbers in this class are positions in this list, with the heading row
// at 0, and not positions on the screen.
QList<QTreeWidgetItem*> CArDlg::Rows() const
{
    QList<QTreeWidgetItem*> rows;
    for (QTreeWidgetItemIterator each(&Tree()); *each; ++each)
        rows.append(*each);
    return rows;
}

int CArDlg::GetRowCount() const
{
    return int(Rows().size());
}

// Gives -1 when no row is current, because the list holds no null entries. RefreshTree clamps that
// value to a real row.
int CArDlg::GetSelectedRow() const
{
    return int(Rows().indexOf(Tree().currentItem()));
}

QTreeWidgetItem* CArDlg::LastShownRow() const
{
    const QTreeWidget& tree = Tree();
    QTreeWidgetItem* last = tree.topLevelItemCount() > 0 ? tree.topLevelItem(tree.topLevelItemCount() - 1) : nullptr;
    // Follows the last child downwards for as long as the row is open. If the last main document
    // is closed, it is itself the last shown row, however many documents it has.
    while (last && last->isExpanded() && last->childCount() > 0)
        last = last->child(last->childCount() - 1);
    return last;
}

// The four move over the rows that the tree shows: a closed document's own documents are passed over. Without a selection, first,
// previous and next are enabled all the same; previous then does nothing, and next goes to the first row.
bool CArDlg::CanMoveSelection(int move) const
{
    const QTreeWidgetItem* first = Tree().topLevelItem(0);
    const QTreeWidgetItem* current = Tree().currentItem();
    if (!first)
        return false;
    return move == Cmd::First || move == Cmd::Previous ? current != first : current != LastShownRow();
}

void CArDlg::MoveSelection(int move)
{
    if (!CanMoveSelection(move))
        return;
    QTreeWidget& tree = Tree();
    QTreeWidgetItem* current = tree.currentItem();
    QTreeWidgetItem* row = move == Cmd::First      ? tree.topLevelItem(0)
                           : move == Cmd::Previous ? (current ? tree.itemAbove(current) : nullptr)
                           : move == Cmd::Next     ? (current ? tree.itemBelow(current) : tree.topLevelItem(0))
                                                   : LastShownRow();
    if (!row)
        return;
    // Moving the keyboard to the tree first takes it out of the field being edited, before another
    // document is shown there.
    if (tree.isVisible() && tree.isEnabled())
        tree.setFocus(Qt::OtherFocusReason);
    tree.setCurrentItem(row);
}

// A number outside the list leaves the selection as it is and returns false. Selecting a row that
// lies in a closed document is possible, since Rows counts those too.
bool CArDlg::SelectRow(int row)
{
    const QList<QTreeWidgetItem*> rows = Rows();
    if (row < 0 || row >= rows.size())
        return false;
    Tree().setCurrentItem(rows[row]);
    return true;
}

CReportRub* CArDlg::GetSelectedDocument() const
{
    return RubricOf(Tree().currentItem());
}

// Gives the position among the main documents, from 0, of the one that holds the selected
// document, or -1 when no document is selected. A sub-document of the third main document gives 2,
// at any depth.
int CArDlg::GetSelectedMainDocumentIndex() const
{
    const QTreeWidgetItem* item = Tree().currentItem();
    if (!RubricOf(item))
        return -1;
    // Stops at the item whose parent has no parent, which is a child of the heading row.
    while (item->parent() && item->parent()->parent())
        item = item->parent();
    return item->parent() ? item->parent()->indexOfChild(const_cast<QTreeWidgetItem*>(item)) : -1;
}

// The first row with the id wins if several have it. An unknown id returns false and keeps the
// selection.
bool CArDlg::SelectDocumentById(QStringView docId)
{
    for (QTreeWidgetItem* item : Rows())
        if (const CReportRub* rubric = RubricOf(item); rubric && SameId(rubric->docId, docId))
            return Tree().setCurrentItem(item), true;
    return false;
}

// Compares addresses, so it needs rows that were filled from the present report. After documents
// have been replaced, SelectDocumentById is the one to use.
bool CArDlg::SelectDocument(const CReportRub& document)
{
    for (QTreeWidgetItem* item : Rows())
        if (RubricOf(item) == &document)
            return Tree().setCurrentItem(item), true;
    return false;
}

bool CArDlg::SelectDocumentByTitle(QStringView title)
{
    for (QTreeWidgetItem* item : Rows()) {
        // The title is compared with the row's whole text, which includes the numbering, and
        // letter case is ignored. The heading row is passed over even if its caption is the same.
        if (!RubricOf(item) || item->text(0).compare(title, Qt::CaseInsensitive) != 0)
            continue;
        // Opens the closed documents above the match. The climb ends at the first one that is
        // already open.
        for (QTreeWidgetItem* above = item->parent(); above && !above->isExpanded(); above = above->parent())
            above->setExpanded(true);
        Tree().setCurrentItem(item);
        return true;
    }
    return false;
}

void CArDlg::OnSelectionChanged()
{
    StoreHeading();
    StoreTexts();
    RefreshDocument();
    // Commands such as the ready mark and deletion are enabled by the selected document, so the
    // view has to ask for their states again. There may be no host view.
    if (CDialogView* view = GetHostView())
        view->UpdateCommandStates();
}

// Reads everything anew from the report and clears both pending flags on the way. Typed text that
// has not been stored would be lost, so it must be stored before this is called.
void CArDlg::RefreshDocument()
{
    ShowHeading();
    FillAlternatives();
    ShowAlternative();
}

void CArDlg::RefreshTree()
{
    // The rows may point into a report that a reset has replaced: only what they hold themselves is read.
    const QTreeWidgetItem* selected = Tree().currentItem();
    const QString docId = selected ? selected->data(0, docIdRole).toString() : QString();
    const int row = GetSelectedRow();
    FillTree();
    // The old row number serves when the document is gone, so a neighbour is selected in its
    // place. If 5 was selected and 4 rows remain, row 3 is taken. The heading row is always there,
    // which keeps the upper limit at 0 or more.
    if (docId.isEmpty() || !SelectDocumentById(docId))
        SelectRow(std::clamp(row, 0, GetRowCount() - 1));
    RefreshDocument();
}

void CArDlg::ShowHeading()
{
    const CReportRub* rubric = GetSelectedDocument();
    auto* edit = GetItem<CPEdit>(Heading);
    {
        // Setting the text would otherwise reach OnCtrlChanged as if the user had typed it, and
        // the heading would be stored again and mark the document modified.
        const QScopedValueRollback quiet(filling, true);
        edit->setText(rubric ? rubric->heading.swedish : QString());
    }
    headingPending = false;
    edit->setEnabled(rubric != nullptr);
    ApplyHeadingPermission();
    ShowDocumentId();
}

void CArDlg::ShowDocumentId()
{
    const CReportRub* rubric = GetSelectedDocument();
    const auto& matches = EditRules().idMatchesHeading;
    // Without a rule, or without a document, nothing counts as wrong. A mismatch puts stars round
    // the id, as in ***S0040***, and shows it even when the setting hides ids.
    const bool wrong = rubric && matches && !matches(*this, *rubric);
    SetItemText(DocumentId, !rubric ? QString() : wrong ? QString("***%1***").arg(rubric->docId) : rubric->docId);
    ShowItem(DocumentId, ShowsDocumentIds() || wrong);
}

// Fills the list and, alongside it, alternativeRows, which translates a list row for
// ChooseAlternative. A value from 0 is an index in the document, -1 is the current wording itself
// and -2 is the wording put aside. If alternatives 0 and 2 are offered and the current wording is
// edited, the rows become 0, 2, -1. Both lists must grow together.
void CArDlg::FillAlternatives()
{
    CPCombo& list = AlternativeList();
    list.ResetContent();
    alternativeRows.clear();
    CReportRub* rubric = GetSelectedDocument();
    list.setEnabled(rubric != nullptr);
    SetItemText(AlternativeCount, {});
    if (!rubric)
        return;
    const ClosingSettings& closing = books.closing;
    CReportAlt* current = rubric->GetCurrentAlt();
    int selected = -1;
    for (int index = 0; index < rubric->GetAltCount(); ++index) {
        CReportAlt& alt = *rubric->GetAlternative(index);
        if (!IsOffered(alt, closing))
            continue;
        // A digital submission does not list the manual wording of the adoption certificate. It is
        // recognised by the beginning of its name, so a change of that name in the template would
        // make it appear.
        if (closing.digitalSubmission && IsAdoptionCertificateDocId(rubric->docId, closing) &&
            alt.name.startsWith(u"Fastställelseintyg - manuellt alternativ", Qt::CaseInsensitive))
            continue;
        // An unmodified current wording is matched to its alternative by name. The row number is
        // taken before the append, so it is the number that this row is about to get.
        if (current && !current->IsModified() && current->name == alt.name)
            selected = int(alternativeRows.size());
        list.AddItem(alt.name);
        alternativeRows.append(index);
    }
    // The edited wording is a row of its own, and so is one that another choice has put aside, and a wording chosen from an
    // alternative that the template no longer offers.
    const bool edited = current && current->IsModified();
    // A current wording that is edited, or that matched none of the listed alternatives, gets its
    // own row so that the list can show what the document really holds.
    if (current && (edited || selected < 0)) {
        selected = int(alternativeRows.size());
        list.AddItem(current->GetDisplayName());
        alternativeRows.append(-1);
    }
    if (CReportAlt* inactive = rubric->GetInactiveAlt(); inactive && !edited) {
        list.AddItem(inactive->GetDisplayName());
        alternativeRows.append(-2);
    }
    list.setCurrentIndex(selected);
    SetItemText(AlternativeCount, QString("(%1)").arg(alternativeRows.size()));
    // With one row that is already chosen there is nothing to choose, so the list is disabled. One
    // row stays enabled when nothing is selected, as then it can still be picked.
    list.setEnabled(alternativeRows.size() > 1 || (alternativeRows.size() == 1 && selected != 0));
}

// Makes the chosen wording the current one and redraws the document. The row is a position in the
// list as FillAlternatives last built it, not an index in the document.
void CArDlg::ChooseAlternative(int row)
{
    CReportRub* rubric = GetSelectedDocument();
    // The list already shows the row that the user picked. When the choice cannot be carried out,
    // for instance because the report is locked, refilling puts it back to the wording that still
    // stands.
    if (!rubric || row < 0 || row >= alternativeRows.size() || !CheckLocked())
        return FillAlternatives();
    const int index = alternativeRows[row];
    if (index == -2)
        rubric->RestoreInactiveAlt();
    else if (index >= 0)
        rubric->SelectAlternative(index);
    // Judged after the switch, so it describes the new wording. A wording without a table gives
    // false.
    rubric->emptyTable = HasOnlyEmptyTable(rubric->GetCurrentAlt());
    rubric->SetModified();
    RefreshDocument();
}

// In review the mode does not change, and SetReviewMode would return without drawing, so the
// refresh is asked for directly. Otherwise the switch to review does the drawing itself.
void CArDlg::OnLanguageChanged()
{
    if (review)
        RefreshDocument();
    else
        SetReviewMode(true);
}

void CArDlg::ShowAlternative()
{
    // The preview shows pages that the old job owns. It has to let go of them before the job is
    // destroyed on the next line.
    preview->SetStorage(nullptr);
    previewJob.reset();
    CReportRub* rubric = GetSelectedDocument();
    // A field that is hidden with the keyboard in it would pass it on to the next button of the page ("BR-mallen", where Enter
    // leaves the report): it goes to the tree instead.
    QWidget* focused = QApplication::focusWidget();
    // Noted before anything is hidden, because hiding a widget may already move the focus.
    const bool inFields = focused && (focused == preview || GetItem<QWidget>(ItemArea)->isAncestorOf(focused));
    ShowItems(rubric ? rubric->GetCurrentAlt() : nullptr);
    ShowItem(Preview, review);
    ShowItem(ItemArea, !review);
    // Two signs show that the field lost its place: it is no longer visible in the dialog, or Qt
    // has passed the focus on.
    if (inFields && (!focused->isVisibleTo(this) || QApplication::focusWidget() != focused))
        Tree().setFocus(Qt::OtherFocusReason);
    // The root row previews the whole report, where a right click reaches every document.
    if (!review || !Report().GetDataDoc())
        return preview->Refresh();
    // Without a host view, or with one of another class, the preview falls back to Swedish.
    auto* view = dynamic_cast<CARDialogView*>(GetHostView());
    // A digital K3 report previews a deep document with its parent.
    if (rubric && IsDigitalK3Report(books.closing))
        while (rubric->level >= 3) {
            // The climb stops at level 2 or above, so a document at level 4 is previewed through
            // its parent at 3 and then the one at 2. It also stops when the parent is not a
            // document.
            auto* parent = dynamic_cast<CReportRub*>(Report().GetDataDoc()->FindParentOf(*rubric));
            if (!parent)
                break;
            rubric = parent;
        }
    // A null document, as for the heading row, makes a printer for the whole report.
    std::unique_ptr<CRepVisitorPrint> printout = MakePrinter(rubric, view ? view->GetLanguage() : Language::Swedish);
    previewJob = std::make_unique<CPrintHandlerClick>();
    // The header provider is passed by reference and must be added before the next line moves the
    // pointer into the job, after which printout is empty. The job then keeps the printer alive
    // for as long as its pages are shown.
    previewJob->AddHeaderProvider(*printout);
    previewJob->AddOwnedPrintData(std::move(printout));
    previewJob->Print();
    // The figures that the preview computed may have changed since a done document was marked, which marks it changed.
    ShowReadyMarks();
    // The pages exist only after Print has run. The preview gets a pointer to them, which is why
    // the job is kept in a member.
    preview->SetStorage(&previewJob->GetPages());
    preview->Refresh();
}

// Sorts the first three items into the page's three fields: the first table, the first text and
// the second text. The items text, table, text get the indices 0, 1 and 2, while table, text gives
// table 0, text before 1 and text after -1. An index of -1 hides the field. A null alternative
// hides all three.
void CArDlg::ShowItems(CReportAlt* alt)
{
    constexpr int shownItems = 3;
    const QScopedValueRollback quiet(filling, true);
    textBeforeIndex = textAfterIndex = tableIndex = -1;
    const int count = alt ? std::min(alt->GetItemCount(), shownItems) : 0;
    for (int index = 0; index < count; ++index) {
        if (alt->IsTableItem(index) && tableIndex < 0)
            tableIndex = index;
        else if (alt->IsTextItem(index) && textBeforeIndex < 0)
            textBeforeIndex = index;
        else if (alt->IsTextItem(index) && textAfterIndex < 0)
            textAfterIndex = index;
    }
    const auto fill = [&](int id, int index) {
        CPRichEditCtrl& edit = *GetTextEdit(id);
        // Shows the Swedish text of the item, or empties and hides the field when there is none.
        edit.SetReportText(index >= 0 ? alt->GetText(index)->text.swedish : QString());
        edit.setVisible(index >= 0);
    };
    fill(TextBefore, textBeforeIndex);
    fill(TextAfter, textAfterIndex);
    LayoutItems();
    tableModel.SetTable(GetSelectedDocument(), tableIndex >= 0 ? alt->GetTable(tableIndex) : nullptr, &Report());
    ShowItem(Table, tableIndex >= 0);
    // The fields now agree with the report, so nothing is left to store from them.
    textsPending = false;
}

void CArDlg::LayoutItems()
{
    // One under the other in the order of the alternative, whatever their kinds: a table may come first.
    auto* column = qobject_cast<QBoxLayout*>(GetItem<QWidget>(ItemArea)->layout());
    if (!column)
        return;
    std::array<std::pair<int, int>, 3> items{{{textBeforeIndex, TextBefore}, {tableIndex, Table}, {textAfterIndex, TextAfter}}};
    // Missing items get the largest number and so go last. With a table at 0 and one text at 1 the
    // order becomes table, text before, text after. The names of the two text fields therefore say
    // nothing certain about their place beside the table.
    std::ranges::stable_sort(items, {}, [](const auto& item) { return item.first < 0 ? std::numeric_limits<int>::max() : item.first; });
    for (int position = 0; position < int(items.size()); ++position) {
        QWidget* widget = GetItem<QWidget>(items[position].second);
        // Moves only the widgets that are out of place. When position is reached, those before it
        // are already right, so one pass is enough.
        if (column->indexOf(widget) != position) {
            column->removeWidget(widget);
            column->insertWidget(position, widget, 1);
        }
    }
}

void CArDlg::FocusFirstEditor()
{
    // In the order in which the alternative holds them, which is the order on the page.
    std::pair<int, int> first{std::numeric_limits<int>::max(), Heading};
    // The heading starts with the largest number and so stays the choice only when the alternative
    // has none of the three items.
    for (const auto& [index, id] :
         {std::pair{textBeforeIndex, int(TextBefore)}, {tableIndex, int(Table)}, {textAfterIndex, int(TextAfter)}})
        if (index >= 0 && index < first.first)
            first = {index, id};
    QWidget* editor = GetItem<QWidget>(first.second);
    // In review the item area is hidden, so an editor in it does not get the keyboard.
    if (editor && editor->isVisibleTo(this) && editor->isEnabled())
        editor->setFocus(Qt::MouseFocusReason);
    // A table starts in its first cell that takes a value, not on a caption.
    if (first.second == Table)
        if (auto* grid = GetItem<CPGrid>(Table))
            grid->GoToFirstEditableCell();
}

QWidget* CArDlg::GetFirstFocus() const
{
    return &Tree();
}

void CArDlg::FocusAfterModeChange()
{
    // The button or the preview that changed the mode may be hidden now, and Qt would pass the focus on to a button of the page:
    // in Redigera the keyboard goes into the text, in Granska into the tree.
    if (!review)
        FocusFirstEditor();
    // In editing mode this catches the case where FocusFirstEditor found nothing to focus. If no
    // widget has the focus, isAncestorOf gives false and the tree takes it.
    if (review || !isAncestorOf(QApplication::focusWidget()))
        Tree().setFocus(Qt::OtherFocusReason);
}

// Gives null for an id that is not one of the two text fields, for a field without an item and
// when no document is selected. The index comes from the last ShowItems, so it fits the
// alternative that was shown then.
CRepText* CArDlg::GetShownText(int id) const
{
    const int index = id == TextBefore ? textBeforeIndex : id == TextAfter ? textAfterIndex : -1;
    CReportRub* rubric = GetSelectedDocument();
    CReportAlt* alt = rubric && index >= 0 ? rubric->PeekCurrentAlt() : nullptr;
    return alt ? alt->GetText(index) : nullptr;
}

CPRichEditCtrl* CArDlg::GetTextEdit(int id) const
{
    return GetItem<CPRichEditCtrl>(id);
}

void CArDlg::SetReviewMode(bool on)
{
    // Without a change of mode nothing is stored or redrawn.
    if (!on == !review)
        return;
    // Has to come before ShowAlternative, which refills the fields from the report and, in review,
    // prints the report's text. Typed text would otherwise be missing from the preview and then be
    // lost.
    StoreTexts();
    review = on;
    ShowAlternative();
    if (CDialogView* view = GetHostView())
        view->UpdateHeader();
}

void CArDlg::ToggleEffect(Effect effect)
{
    // A digital submission prints its texts as the template styles them, but in the documents that stay free.
    if (books.closing.digitalSubmission && !tableModel.IsFreeTable())
        return;
    // The keyboard's position decides what is styled: the heading, then the grid or anything
    // inside it. In all other cases it is the text field last used, which lets a toolbar button
    // work after it has taken the focus.
    QWidget* focused = QApplication::focusWidget();
    if (focused && focused == GetItem<QWidget>(Heading))
        return ToggleHeadingEffect(effect);
    if (auto* grid = GetItem<QWidget>(Table); focused && (focused == grid || grid->isAncestorOf(focused)))
        return ToggleCellEffect(effect);
    ApplyEffect(effect == Effect::Bold     ? &CPRichEditCtrl::ToggleBold
                : effect == Effect::Italic ? &CPRichEditCtrl::ToggleItalic
                                           : &CPRichEditCtrl::ToggleUnderline);
}

namespace {

// The effect arrives as its number, 0 for bold, 1 for italic and anything else for underline, so
// the order of the values of Effect must keep matching. The result is a reference to the optional,
// through which the callers write the new value.
std::optional<bool>& EffectOf(RepStyle& style, int effect)
{
    return effect == 0 ? style.bold : effect == 1 ? style.italic : style.underline;
}

// Reads the same effect from a finished style, where each value is settled, and not from a
// document's own style, where it may be unset.
bool EffectOf(const CArTextStyle& style, int effect)
{
    return effect == 0 ? style.bold : effect == 1 ? style.italic : style.underline;
}

} // namespace

// Turns the effect round as it is seen, not as it is stored. If the settings print headings of
// this level in bold and the document has no value of its own, the first use stores false for bold
// and the heading becomes plain.
void CArDlg::ToggleHeadingEffect(Effect effect)
{
    CReportRub* rubric = GetSelectedDocument();
    if (!rubric || !OnCtrlQueryChange(Heading, ChangeKind::Editing))
        return;
    CArTextStyle shown;
    CArTypography::FromSettings().GetTextStyle(shown, rubric->level <= 1   ? TextKind::Rubric1
                                                      : rubric->level == 2 ? TextKind::Rubric2
                                                                           : TextKind::Rubric3);
    // The document's own values are laid over those from the settings, so shown ends up as the
    // heading is printed.
    shown.ApplyRubricProperties(*rubric);
    RepStyle style = rubric->style;
    EffectOf(style, int(effect)) = !EffectOf(shown, int(effect));
    rubric->SetTypography(style);
    ShowAlternative();
}

// Works like the heading's version, but the style seen is built up from the kind of row, the row
// and then the cell. The result is stored in the cell, or in the column when the heading row is
// current, as a heading cell's style belongs to its column.
void CArDlg::ToggleCellEffect(Effect effect)
{
    CRepTabell* table = tableModel.GetCurrentTable();
    const int row = GetCurrentTableRow();
    const auto current = tableModel.GetCurrentCell();
    if (!table || !current || current->col < 0 || current->col >= table->GetColumnCount() || row >= table->GetRowCount() ||
        !OnCtrlQueryChange(Table, ChangeKind::Editing))
        return;
    tableModel.ValidateCurrentCell();
    // The heading row is row -1 of the table.
    const int tableRow = row < 0 ? CRepTabell::headingRow : row;
    CArTextStyle shown;
    CArTypography::FromSettings().GetTextStyle(shown, GetTableRowTextKind(*table, tableRow, books.closing));
    shown.ApplyRowProperties(*table, tableRow);
    shown.ApplyCellProperties(*table, tableRow, current->col);
    // A column heading has no cell to hold the style, so it goes to the column and takes this
    // separate path.
    if (tableRow == CRepTabell::headingRow) {
        CRepTabellKol& column = *table->GetColumn(current->col);
        RepStyle style = column.style;
        EffectOf(style, int(effect)) = !EffectOf(shown, int(effect));
        column.SetTypography(*table, style);
    } else if (CRepTabellCell* cell = table->GetCell(current->col, tableRow)) {
        // Starting from the cell's present properties keeps the others as they are, so that one
        // effect changes and nothing else.
        CellProperties properties = *cell;
        EffectOf(properties.style, int(effect)) = !EffectOf(shown, int(effect));
        cell->SetTypography(*table, properties);
    }
    tableModel.InvalidateGrid();
    OnTableEdited();
}

void CArDlg::ApplyEffect(void (CPRichEditCtrl::*toggle)())
{
    if (CPRichEditCtrl* edit = lastRichEdit > 0 ? GetTextEdit(lastRichEdit) : nullptr) {
        (edit->*toggle)();
        // A button may have taken the keyboard, and the user should be able to go on typing with
        // the effect just chosen.
        edit->setFocus();
    }
}

// Every edit asks here first, and false stops it. The tests run from the fixed rules through the
// base class to the two questions, so the user is not asked about a change that is forbidden
// anyway. The table and style methods call it directly because their changes do not start in a
// field.
bool CArDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    const bool ruledPart = id == Heading || id == TextBefore || id == TextAfter || id == Table;
    if (ruledPart && EditRules().mayChange && !EditRules().mayChange(*this, id))
        return false;
    if (!CVallkorBaseDialog::OnCtrlQueryChange(id, kind))
        return false;
    CReportRub* rubric = GetSelectedDocument();
    // A document marked as done is changed only after the user agrees, and agreeing removes its
    // mark. Later changes then pass without the question.
    if (rubric && rubric->status.GetValue() == CStatus::Done) {
        if (PMessageBox(u"Dokumentet är klarmarkerat. Vill du ta bort klarmarkeringen och fortsätta ändra dokumentet?", u"OK;Avbryt",
                        BoxIcon::Question, 1, 2) != 1)
            return false;
        rubric->status.SetNone();
        rubric->SetModified();
        ShowReadyMarks();
    }
    // Editing the content makes a changed wording, and a document can put aside just one. The
    // heading belongs to no wording, so it passes without the second question.
    if ((id != TextBefore && id != TextAfter && id != Table && id != Fields) || !rubric || !rubric->HasInactiveAlt())
        return true;
    enum { Continue = 1, ChooseChanged = 2 };
    const int answer = PMessageBox(u"Det finns redan ett ändrat alternativ.\n\nVill du fortsätta ändringen och överge det tidigare ändrade "
                                   u"alternativet?",
                                   u"&Fortsätt;&Välj ändrat alt.;Avbryt", BoxIcon::Question, 3, 3);
    // The wording put aside is the last row that FillAlternatives adds, hence the last index. The
    // choice waits until the control has finished asking, because it refills that same control.
    // The edit itself is turned down, as the answer is not Continue.
    if (answer == ChooseChanged)
        QTimer::singleShot(0, this, [this] { ChooseAlternative(int(alternativeRows.size()) - 1); });
    return answer == Continue;
}

void CArDlg::OnCtrlChanged(int id)
{
    CVallkorBaseDialog::OnCtrlChanged(id);
    // The texts were set by the code and already agree with the report, so they are no edits.
    if (filling)
        return;
    if (id == Heading)
        headingPending = true;
    if (id == Table)
        return OnTableEdited();
    if (id != TextBefore && id != TextAfter)
        return;
    // Must be set before the call below, because StoreTexts does nothing while the flag is false.
    textsPending = true;
    CReportRub* rubric = GetSelectedDocument();
    // The first change lists the edited wording at once; the later ones wait for the field to be left.
    if (rubric && !rubric->IsCurrentAltModified()) {
        StoreTexts();
        FillAlternatives();
    }
}

// The table model has already changed the table, so what remains is to mark the wording and the
// document as modified and to give up the wording put aside. Code here that changes the table
// directly has to call this too.
void CArDlg::OnTableEdited()
{
    CReportRub* rubric = GetSelectedDocument();
    if (!rubric)
        return;
    // Read before the wording is marked, as afterwards it would be false every time. Only the
    // first edit needs a new row in the list.
    const bool first = !rubric->IsCurrentAltModified();
    rubric->DropInactiveAlt();
    rubric->MarkCurrentAltModified();
    rubric->SetModified();
    if (first)
        FillAlternatives();
}

void CArDlg::OnCtrlCommitted(int id)
{
    CVallkorBaseDialog::OnCtrlCommitted(id);
    if (id == TextBefore || id == TextAfter)
        StoreTexts();
    // Leaving the heading without having typed in it neither stores nor redraws anything. After a
    // change the preview has to be printed again, because it shows the heading too.
    if (id == Heading && headingPending) {
        StoreHeading();
        ShowAlternative();
    }
    // The rule may compare the id with the heading that was just stored, so the warning stars can
    // appear or go away here.
    ShowDocumentId();
}

void CArDlg::StoreHeading()
{
    if (!headingPending)
        return;
    headingPending = false;
    if (CReportRub* rubric = GetSelectedDocument()) {
        // The qualified name makes this Qt's own text(), even if CPEdit has a function of the same
        // name.
        rubric->heading.swedish = GetItem<CPEdit>(Heading)->QLineEdit::text();
        rubric->SetModified();
    }
}

void CArDlg::ApplyHeadingPermission()
{
    // A digital K2 report keeps the headings of its template.
    const bool digitalK2 = books.closing.digitalSubmission && books.closing.framework == RuleSet::K2;
    GetItem<CPEdit>(Heading)->setReadOnly(digitalK2);
}

// Gives null when there is no report and when the parent is the report itself, which is not a
// document. ToggleReadyMark uses that to end its climb.
CReportRub* CArDlg::ParentOf(const CReportRub& rubric) const
{
    CReportDoc* doc = Report().GetDataDoc();
    return doc ? dynamic_cast<CReportRub*>(doc->FindParentOf(rubric)) : nullptr;
}

// A mark set on a document is passed down to everything below it, and a mark removed is also taken
// from the documents above. Together this keeps a done document from holding one that is not done
// through this command. Removing a parent's mark leaves its children's marks alone.
void CArDlg::ToggleReadyMark()
{
    CReportRub* rubric = GetSelectedDocument();
    if (!rubric || !CheckLocked())
        return;
    rubric->status.ToggleDone();
    rubric->SetModified();
    const bool ready = rubric->status.GetValue() == CStatus::Done;
    if (ready) {
        // The function calls itself through its own name, which a plain lambda held in auto could
        // not do. It captures itself by reference, so it must not outlive this block.
        const std::function<void(CReportRub&)> passOn = [&passOn](CReportRub& parent) {
            for (CReportRub& child : parent.Rubrics()) {
                child.status.SetDone();
                if (child.GetRubricCount() > 0) {
                    child.SetModified();
                    passOn(child);
                }
            }
        };
        passOn(*rubric);
    } else {
        // Goes all the way up and does not stop at a document that is not done, since one above it
        // may still be marked.
        for (CReportRub* above = ParentOf(*rubric); above; above = ParentOf(*above))
            if (above->status.GetValue() == CStatus::Done) {
                above->status.SetNone();
                above->SetModified();
            }
    }
    ShowReadyMarks();
}

// Remembers which text field the text commands should work on, and forgets it when another
// framework field gets the keyboard. The tree and the grid do not come this way, and the focus
// watcher set up in Build sees to them.
void CArDlg::OnCtrlSetFocus(int id)
{
    CVallkorBaseDialog::OnCtrlSetFocus(id);
    lastRichEdit = id == TextBefore || id == TextAfter ? id : -1;
}

// Writes the two text fields to the current wording and marks it as edited. Without pending
// changes it returns at once, so it may be called freely before a redraw or a save.
void CArDlg::StoreTexts()
{
    if (!textsPending)
        return;
    textsPending = false;
    CReportRub* rubric = GetSelectedDocument();
    CReportAlt* alt = rubric ? rubric->GetCurrentAlt() : nullptr;
    if (!alt)
        return;
    // Editing the current wording gives up the one put aside. The user has been asked about this
    // in OnCtrlQueryChange.
    rubric->DropInactiveAlt();
    for (const auto& [id, index] : {std::pair{TextBefore, textBeforeIndex}, std::pair{TextAfter, textAfterIndex}}) {
        CRepText* text = index >= 0 ? alt->GetText(index) : nullptr;
        if (!text)
            continue;
        // One trailing break is removed, not all of them, so a text that ends in two empty lines
        // keeps one.
        QString edited = GetTextEdit(id)->GetReportText();
        // An empty last line is not kept.
        if (edited.endsWith(u"\r\n"))
            edited.chop(2);
        // A field that was not changed is not written, as one flag serves both fields.
        if (edited != text->text.swedish)
            text->SetText(edited, Language::Swedish);
    }
    rubric->MarkCurrentAltModified();
    rubric->SetModified();
}

// The grid itself counts as its current cell: the cell that the keyboard is on is where the grid's menu offers Alt+Enter.
void CArDlg::OnProperties()
{
    QWidget* focused = QApplication::focusWidget();
    if (!focused)
        return;
    auto* grid = GetItem<QWidget>(Table);
    // The text fields and the heading must have the focus themselves, while the grid and the tree
    // also count when one of their children has it, as an open cell editor does. The value 0 means
    // that no properties belong to the place.
    const int command = focused == GetTextEdit(TextBefore) || focused == GetTextEdit(TextAfter) ? TextProperties
                        : focused == grid || grid->isAncestorOf(focused)                        ? CellPropertiesCommand
                        : focused == GetItem<QWidget>(Heading)                                  ? HeadingProperties
                        : focused == &Tree() || Tree().isAncestorOf(focused)                    ? ModifyDocument
                                                                                                : 0;
    if (command != 0)
        commands.Run(command);
}

void CArDlg::OnTranslate()
{
    CReportRub* rubric = GetSelectedDocument();
    if (review || !rubric)
        return;
    const ClosingSettings& closing = books.closing;
    // For the adoption certificate and the signing section of a digital closing the command stops
    // with a message, before any translation target is looked up.
    if (closing.digitalClosing &&
        (SameId(rubric->docId, GetAdoptionCertificateDocId(closing)) || SameId(rubric->docId, GetSigningSectionDocId(closing)))) {
        Beep();
        PMessageBox(u"Den engelska texten skapas automatiskt och kan inte justeras manuellt.", u"OK", BoxIcon::Information);
        return;
    }
    CTranslateInterface* target = GetTranslationTarget();
    if (!target) {
        PMessageBox(u"Ställ markören i det textfält som du vill översätta. Texter som kan översättas är rubrik, löpande text och text i "
                    u"tabell.");
        return;
    }
    // The dialog works on the target alone. Nothing reaches the report until it has been closed
    // with approval and StoreTranslation runs.
    if (target->IsTranslatable() && ShowTranslateDialog(target, this))
        StoreTranslation(*target);
    // For a text field the target is the object that textTranslation owns, so this must come after
    // the last use of target.
    textTranslation.reset();
}

// Finds what to translate from the keyboard's position and loads the English text that the report
// already holds for a heading or a text. It requires a selected document, which OnTranslate has
// checked. The caller does not own the result: it is the heading field, the table model or the
// object kept in textTranslation.
CTranslateInterface* CArDlg::GetTranslationTarget()
{
    CReportRub* rubric = GetSelectedDocument();
    QWidget* focused = QApplication::focusWidget();
    auto* heading = GetItem<CPTranslateEdit>(Heading);
    if (focused == heading) {
        heading->SetEnglishText(rubric->heading.english);
        return heading;
    }
    auto* grid = GetItem<QWidget>(Table);
    // In the grid a current cell is needed. Without one the result is null and not the text field
    // last used, so the user is asked to place the cursor.
    if (focused && (focused == grid || grid->isAncestorOf(focused)))
        return tableModel.GetCurrentTable() && tableModel.GetCurrentCell() ? &tableModel : nullptr;
    const CRepText* text = lastRichEdit > 0 ? GetShownText(lastRichEdit) : nullptr;
    if (!text)
        return nullptr;
    // Kept in a member because the caller gets a plain pointer, and it must live until
    // StoreTranslation has read the result.
    textTranslation = std::make_unique<CTranslateRichEditTxtConverter>(GetTextEdit(lastRichEdit), this);
    textTranslation->SetOtherText(text->text.english);
    return textTranslation.get();
}

// Recognises the target by its address and writes the English text to the matching place. The
// table model matches neither branch, so nothing is stored here for a cell.
void CArDlg::StoreTranslation(CTranslateInterface& target)
{
    CReportRub* rubric = GetSelectedDocument();
    if (!rubric)
        return;
    if (&target == GetItem<CPTranslateEdit>(Heading)) {
        rubric->heading.english = GetItem<CPTranslateEdit>(Heading)->GetEnglishText();
        rubric->SetModified();
    } else if (&target == textTranslation.get()) {
        // The Swedish text is stored already, through the field.
        if (CRepText* text = GetShownText(CtrlIdOf(*textTranslation->GetControl())))
            text->SetText(textTranslation->GetEnglishText(), Language::English);
        rubric->SetModified();
    }
}

void CArDlg::RunOwnCommand(int id)
{
    commands.Run(id);
}

void CArDlg::AddContextMenuItems(CRButtonMenu& menu, MenuCell)
{
    // The entries go through the frame's command handling, so the menu greys out what the frame
    // has disabled. The argument enabled can switch an entry off as well, but it cannot switch on
    // one that the frame has disabled.
    const auto add = [&menu](QStringView text, int id, bool enabled = true) {
        menu.AddCommand(
            text, [id] { Frame().RunCommand(id); }, enabled && Frame().GetCommandState(id).enabled);
    };
    QWidget* focused = QApplication::focusWidget();
    auto* text = dynamic_cast<CPRichEditCtrl*>(focused);
    const bool inText = text && (text == GetTextEdit(TextBefore) || text == GetTextEdit(TextAfter));
    const bool inHeading = focused == GetItem<QWidget>(Heading);
    const bool inGrid = focused && (focused == GetItem<QWidget>(Table) || GetItem<QWidget>(Table)->isAncestorOf(focused));
    if (!inGrid)
        add(u"Hämta grunduppgifter ...", FetchBasicData);
    if (inText) {
        menu.AppendSeparator();
        add(u"Egenskaper text ...\tAlt+Enter", TextProperties);
        menu.AppendSeparator();
        // The style entries are offered for a selection only, although the same commands by
        // shortcut do not require one.
        const bool selected = text->textCursor().hasSelection();
        add(u"Fet text\tCtrl+F", Bold, selected);
        add(u"Kursiv text\tCtrl+E", Italic, selected);
        add(u"Understruken\tCtrl+U", Underline, selected);
        add(u"Upphöjd text\t", Superscript, selected);
    } else if (inHeading) {
        menu.AppendSeparator();
        add(u"Egenskaper rubrik ...\tAlt+Enter", HeadingProperties);
    }
    if (inGrid) {
        menu.AppendSeparator();
        add(u"Skjut &in rad ...\tCtrl+Ins", Cmd::InsertRow);
        add(u"&Ta bort rad ...\tCtrl+Delete", Cmd::DeleteRow);
        add(u"In&foga radbrytning ...\tCtrl+Enter", InsertLineBreak, Frame().GetCommandState(Cmd::InsertRow).enabled);
        menu.AppendSeparator();
        add(u"&Koppla referenser ...\tCtrl+O", LinkReferences);
        add(u"&Spåra konto ...\tCtrl+M", TraceAccount);
        add(u"Hämta grunduppgifter ...", FetchBasicDataInCell);
        // A report submitted digitally holds no pictures of its own; on paper the digital templates take them as the others do.
        add(u"Infoga bild ...", InsertPicture, !books.closing.digitalSubmission);
        menu.AppendSeparator();
        add(u"Egenskaper rad ...\tAlt+Skift+Enter", RowPropertiesCommand);
        add(u"Egenskaper cell ...\tAlt+Enter", CellPropertiesCommand);
        // A cell's style changes where its rows may.
        menu.AppendSeparator();
        // The state of the insert command stands for the question whether this table's rows may
        // change, so the rule is kept in one place.
        const bool rowsMayChange = Frame().GetCommandState(Cmd::InsertRow).enabled;
        add(u"Fet text\tCtrl+F", Bold, rowsMayChange);
        add(u"Kursiv text\tCtrl+E", Italic, rowsMayChange);
        add(u"Understruken\tCtrl+U", Underline, rowsMayChange);
    }
    if (CARDialogView::IsEnglishEnabled() && !review && (inText || inHeading || inGrid))
        add(u"Översätt ...\tCtrl+Ö", Translate);
    // A local static, so the setting is read the first time a menu is built and holds until the
    // program ends.
    static const bool showDataFile = ReadSettingInt(u"ShowCreateJSON") == 1;
    if (inGrid && showDataFile && books.closing.digitalSubmission)
        add(u"Skapa datafil för digitalinlämning (JSon)", CreateSubmissionDataFile);
}

// Builds the help number from the digits of the document's id. S0040 gives 40, which shifted by 16
// bits is 2621440, and with the offset 2752512. Without a document, or with an id that does not
// begin with S, it is 819 plus the offset, 131891.
int CArDlg::GetHelpId() const
{
    constexpr int pageHelp = 819;
    constexpr int documentShift = 16;
    constexpr int helpOffset = 0x20000;
    const CReportRub* rubric = GetSelectedDocument();
    int base = pageHelp;
    if (rubric && rubric->docId.startsWith(u'S', Qt::CaseInsensitive)) {
        QString digits;
        for (const QChar character : rubric->docId)
            if (character.isDigit())
                digits += character;
        // An id without digits converts to 0, which leaves the offset alone as the result.
        base = digits.toInt() << documentShift;
    }
    return base + helpOffset;
}

void CArDlg::ShowTreeMenu(QPoint point)
{
    QTreeWidget& tree = Tree();
    // Selects the row under the pointer first, because the entries and their states are those of
    // the selected document. A click below the last row keeps the selection.
    if (QTreeWidgetItem* item = tree.itemAt(point))
        tree.setCurrentItem(item);
    // The point is relative to the viewport, not to the tree with its frame, so it is the viewport
    // that translates it to the screen.
    CRButtonMenu menu(tree, tree.viewport()->mapToGlobal(point));
    AddTreeMenuItems(menu);
    menu.Track();
}

void CArDlg::AddTreeMenuItems(CRButtonMenu& menu)
{
    const auto add = [&menu](QStringView text, int id) {
        menu.AddCommand(
            text, [id] { Frame().RunCommand(id); }, Frame().GetCommandState(id).enabled);
    };
    // The document commands belong to a document's row; the heading row takes only an import, which a digital submission does
    // not offer, as it holds the template's documents alone.
    if (GetSelectedDocument()) {
        add(u"Ny not/dokument ...", Cmd::New);
        add(u"Ändra dokument ...\tAlt+Enter", ModifyDocument);
        // The references belong to the table that the page shows.
        if (tableIndex >= 0)
            add(u"&Koppla referenser ...\tCtrl+O", LinkReferences);
        add(u"Exportera dokument ...", ExportDocument);
        add(u"Ta bort dokument ...", DeleteDocumentFromMenu);
    }
    if (!books.closing.digitalSubmission)
        add(u"Importera dokument ...", ImportDocument);
}

// Moves the document one place among its siblings, down for 1 and up for -1. It does not cross
// into another parent. The result tells whether it moved.
bool CArDlg::MoveDocument(int step)
{
    CReportRub* rubric = GetSelectedDocument();
    CReportDoc* doc = Report().GetDataDoc();
    RubricParent* parent = rubric && doc ? doc->FindParentOf(*rubric) : nullptr;
    if (!parent || !CheckLocked())
        return false;
    // The first document asked up, or the last down, stays where it is; its owner is marked as for any move.
    if (!parent->IsValidRubricIndex(parent->IndexOfRubric(*rubric) + step)) {
        parent->SetModified();
        return false;
    }
    StoreTexts();
    // Copied before the move, since the rows are rebuilt afterwards and the document has to be
    // found again by its id. The rebuild also picks up titles whose numbers have changed.
    const QString docId = rubric->docId;
    const bool moved = step > 0 ? parent->MoveRubricDown(rubric->name) : parent->MoveRubricUp(rubric->name);
    if (!moved)
        return false;
    FillTree();
    if (!SelectDocumentById(docId))
        SelectRow(0);
    return true;
}

int CArDlg::GetCurrentTableRow() const
{
    // The grid's first row holds the headings.
    return tableModel.GetCurrentRow() - 1;
}

// Puts an empty row at the current row's index. It returns false when the heading row is current,
// when the table's rows are fixed or when the user declines the change.
bool CArDlg::InsertTableRow()
{
    CRepTabell* table = tableModel.GetCurrentTable();
    const int row = GetCurrentTableRow();
    // Adding 1 turns the table's row number back into the grid's, which is what MayChangeRows
    // takes.
    if (!table || row < 0 || !tableModel.MayChangeRows(row + 1) || !OnCtrlQueryChange(Table, ChangeKind::Editing))
        return false;
    tableModel.ValidateCurrentCell();
    // The grid's current row may lie beyond the table's last one, and then the new row goes at the
    // end. In a table of 4 rows, a current row of 6 gives 4, while 2 stays 2.
    const int inserted = std::min(row, table->GetRowCount());
    table->InsertRow(inserted);
    table->SumRowAsItsNeighbours(inserted);
    tableModel.ForgetLastEdit();
    tableModel.InvalidateGrid();
    OnTableEdited();
    return true;
}

bool CArDlg::DeleteTableRow()
{
    CRepTabell* table = tableModel.GetCurrentTable();
    const int row = GetCurrentTableRow();
    // Unlike insertion, deletion needs a row that exists, so a position past the end is refused
    // here. The question to the user follows after all these tests.
    if (!table || row < 0 || row >= table->GetRowCount() || !tableModel.MayChangeRows(row + 1) ||
        !OnCtrlQueryChange(Table, ChangeKind::Editing))
        return false;
    if (PMessageBoxQuestion(u"Ska aktuell rad tas bort?", u"&Ja;&Nej") != 1)
        return false;
    // Comes before the deletion, because afterwards the same position in the grid holds another
    // row.
    tableModel.ValidateCurrentCell();
    table->DeleteRow(row);
    tableModel.ForgetLastEdit();
    tableModel.InvalidateGrid();
    OnTableEdited();
    return true;
}

// Moves what is still pending in the fields into the report. It has no way to fail and writes no
// file itself. Table edits need no step here, as they are made in the report's table directly.
SaveResult CArDlg::SaveChanges()
{
    StoreHeading();
    StoreTexts();
    return SaveResult::Saved;
}

// Prints the whole report once in advance when a document shown alone needs to know the others, as
// an automatic list of contents does. The returned printer holds the contents collected on the
// way. Null means that the document can be printed without this.
std::unique_ptr<CRepVisitorPrint> CArDlg::PrepareContentsPrePass(CReportRub& rubric)
{
    const bool contents =
        IsOneOfIds(rubric.docId, {u"S0040", u"S0042"}) || IsAnnualAccountsContentsName(rubric.GetTitle(CReportRub::Title::Numbered));
    // The kind of document is not enough: its current wording must also have "automatisk" in its
    // name. A list of contents that is written by hand needs no extra printing.
    const bool automatic = contents && rubric.GetCurrentAlt() && rubric.GetCurrentAlt()->name.contains(u"automatisk", Qt::CaseInsensitive);
    const bool digitalFrontPage =
        IsDigitalK3Report(books.closing) &&
        rubric.GetTitle(CReportRub::Title::Numbered).compare(u"Försättsblad årsredovisning", Qt::CaseInsensitive) == 0;
    if (!automatic && !digitalFrontPage)
        return nullptr;
    auto whole = std::make_unique<CRepVisitorPrint>(Report(), closingData.statements);
    CPrintHandlerClick job;
    job.AddHeaderProvider(*whole);
    // The job is given the printer by reference and does not own it, unlike the job in
    // ShowAlternative. The printer can therefore be returned after the local job is gone.
    job.AddPrintData(*whole);
    job.Print();
    return whole;
}

// A null document gives a printer for the whole report and skips the printing in advance.
// Otherwise the contents found there are handed to the new printer, which is limited to the one
// document.
std::unique_ptr<CRepVisitorPrint> CArDlg::MakePrinter(CReportRub* rubric, Language language)
{
    const std::unique_ptr<CRepVisitorPrint> prePass = rubric ? PrepareContentsPrePass(*rubric) : nullptr;
    auto printer = prePass ? std::make_unique<CRepVisitorPrint>(Report(), closingData.statements, prePass->GetContents())
                           : std::make_unique<CRepVisitorPrint>(Report(), closingData.statements);
    printer->language = language;
    printer->singleRubric = rubric;
    return printer;
}

void CArDlg::PreviewWholeReport(Language language)
{
    if (!Report().GetDataDoc())
        return;
    // A button's Alt key leaves the keyboard in the field, which has not stored what was just typed.
    SaveChanges();
    // The main document of the selection, or the whole report from the root row.
    CReportRub* main = GetSelectedDocument();
    // A document at level 3 climbs through 2 to its main document at 1. If a parent turns out not
    // to be a document, the pointer becomes null and the whole report is previewed.
    while (main && main->level > 1)
        main = dynamic_cast<CReportRub*>(Report().GetDataDoc()->FindParentOf(*main));
    // A warning only: the preview opens even when texts are missing in English.
    if (language == Language::English)
        WarnUntranslatedTexts(closingData);
    const std::unique_ptr<CRepVisitorPrint> printout = MakePrinter(main, language);
    PrintOrPreview(*printout, OutputMode::Preview);
}

// Collects the findings of three checks in one list, so the user gets at most one message however
// many texts lack a translation. It does nothing where English is not enabled.
void WarnUntranslatedTexts(CBokfData& data)
{
    if (!CARDialogView::IsEnglishEnabled())
        return;
    CCheckList findings;
    CheckAnnualReportTranslation(findings, data);
    CheckAbbreviatedIncomeStatementTexts(findings, data);
    CheckFuncIncomeStatementTranslation(findings, data);
    if (!findings.GetElements().empty())
        PMessageBoxInfo(
            u"Det finns texter i årsredovisningen som inte är översatta till engelska. För mer information se vallkorskontrollen.");
}

// Opens the document under the pointer for editing. A click outside all marked regions, or with no
// preview job, does nothing.
void CArDlg::OnPreviewRightClick(QPoint point)
{
    const RubricMarker* region = previewJob ? previewJob->FindRegionAt(*preview, point) : nullptr;
    if (!region || !region->rubric)
        return;
    // The id is copied because selecting the document redraws the preview and destroys the job
    // that the region belongs to. After that call region must not be used.
    const QString docId = region->rubric->docId;
    if (!SelectDocumentById(docId))
        return;
    // Comes after the selection, so that the fields are filled from the document that was clicked
    // and FocusFirstEditor finds its first item.
    SetReviewMode(false);
    FocusFirstEditor();
}

void CArDlg::GoToPage(int pageId)
{
    // Navigation may close this page, so it waits until the button's click has been handled. Only
    // the page number is captured, which leaves nothing that points back to the dialog.
    QTimer::singleShot(0, [pageId] {
        if (FrameServices* frame = FrameIfAny())
            frame->NavigateToPage(pageId);
    });
}

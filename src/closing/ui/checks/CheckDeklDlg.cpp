/*
 * Shows the closing check as a list and prints it. RerunChecks has the check compute its findings,
 * and FillResultList turns the visible ones into tab-separated row texts, with a pointer to each
 * finding kept in rows. A list row carries its index in rows, so selection, drawing, advice,
 * marking and jumping find the finding through GetRowFinding even after a sort. The pointers lead
 * into the check's own findings, so the list must be refilled after every run. Printing and the
 * summary read the findings directly and ignore the filter.
 */
#include "closing/ui/checks/CheckDeklDlg.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PMultiLineEdit.h"
#include "Util/PUtil/controls/PPictureCtrl.h"
#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/print/layout/LinePrint.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/StringTable.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "app/base/dialogs/ModalContainerDlg.h"
#include "closing/model/PageHeader.h"
#include "closing/store/BokfData.h"
#include "closing/ui/checks/CheckNavigator.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// These texts serve as data too: FillResultList writes them into the rows and DrawSeverityIcon
// compares against them exactly, once a done mark at the end is cut off.
constexpr QStringView errorType = u"1.Fel:";
constexpr QStringView warningType = u"2.Varning:";
constexpr QChar doneMark = u'¤';
constexpr int severityIconSize = 16;
constexpr int maxSummaryDetails = 10;
constexpr auto warningSetting = u"DeklKollWarning";
// The pages' refresh.
constexpr int refreshCommand = 33132;
constexpr int nothingFoundMessage = 61163;
// Printing columns.
constexpr int textColumn = 18;
constexpr int rightColumn = 100;
constexpr int headingPercent = 120;

// Gives an empty string when the text has no such field: "A\tB" has "B" as field 1 and nothing as
// field 2.
QString Field(const QString& text, int field)
{
    return text.section(u'\t', field, field);
}

// The list's columns, and their widths in per cent.
constexpr QStringView columnTitles = u"Referens\tTyp\tBeskrivning\tText";
// One width per title, adding up to 100; Build pairs them by position, so a new title needs a
// width here.
constexpr int columnWidths[] = {15, 8, 20, 57};
constexpr int descriptionColumn = 2;

} // namespace

// The severity column answers empty so that its raw text isn't shown beside the icon. GetTypeText
// reads the row's text instead and still gets it.
QString CCheckDeklList::GetCellText(int row, int column) const
{
    return column == 1 ? QString() : CPList::GetCellText(row, column);
}

bool CCheckDeklList::DrawCell(QPainter& painter, const ListCell& cell) const
{
    if (cell.column == 1) {
        DrawSeverityIcon(painter, GetTypeText(cell.row), cell.rect);
        return true;
    }
    // With every finding shown, those that are done are greyed. A line break starts a second line at the top of the cell.
    const CCheck* finding = page ? page->GetRowFinding(cell.row) : nullptr;
    // A selected row keeps the highlight colour even when done. Under the other filters nothing is
    // greyed.
    const bool grey = !cell.selected && finding && finding->done && page->GetFilter() == CheckFilter::All;
    const bool twoLines = cell.text.contains(u"\r\n"_s);
    if (!grey && !twoLines)
        return false;
    // The painter is shared with the list's own drawing: without save and restore the pen set here
    // would colour what is drawn next.
    painter.save();
    if (grey)
        painter.setPen(palette().color(QPalette::Disabled, QPalette::Text));
    else if (cell.selected)
        painter.setPen(palette().color(QPalette::HighlightedText));
    painter.drawText(cell.rect, Qt::AlignLeft | (twoLines ? Qt::AlignTop : Qt::AlignVCenter),
                     QString(cell.text).replace(u"\r\n"_s, u"\n"_s));
    painter.restore();
    return true;
}

// The type is taken by value because the done mark is cut off before the comparison. "2.Varning:¤"
// becomes "2.Varning:", which gives the picture DEKLWAR with "(K)" after it. For an unknown type
// nothing is drawn, and the cell stays empty since DrawCell reports it as drawn.
void CCheckDeklList::DrawSeverityIcon(QPainter& painter, QString type, const QRect& rect)
{
    const bool done = type.endsWith(doneMark);
    if (done)
        type.chop(1);
    const QStringView picture = type == errorType ? u"DEKLFEL" : type == warningType ? u"DEKLWAR" : QStringView();
    if (picture.isEmpty())
        return;
    // The icon is centred in height: in a row 24 high it starts (24 - 16) / 2 = 4 below the top.
    const QRect icon(rect.left(), rect.top() + (rect.height() - severityIconSize) / 2, severityIconSize, severityIconSize);
    PictureIcon(picture).paint(&painter, icon);
    if (done)
        painter.drawText(rect.adjusted(severityIconSize + 3, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, u"(K)"_s);
}

void CCheckDeklList::SetFindingRows(QList<ListRow> rows)
{
    SetRows(std::move(rows));
    FitRows();
    // The description names the finding: its column takes the room it needs from the text beside it, which keeps as much.
    QString widest;
    // Width is compared as drawn in the list's font, not by the number of characters, since a
    // shorter text can be the wider one.
    for (int row = 0; row < GetCount(); ++row) {
        const QString description = GetCellText(row, descriptionColumn);
        if (fontMetrics().horizontalAdvance(description) > fontMetrics().horizontalAdvance(widest))
            widest = description;
    }
    Header().SetWidestCell(descriptionColumn, widest);
}

// Heights are set by row position and don't follow the texts when these change places, so they are
// fitted again after the base class has sorted.
void CCheckDeklList::OnSortRequested(ColumnSort sort)
{
    CPList::OnSortRequested(sort);
    FitRows();
}

// Each column keeps to its own cell: a description without a detail beside it stays out of the "Text" column.
void CCheckDeklList::keyPressEvent(QKeyEvent* event)
{
    // The keypad's Enter carries the keypad modifier, which is masked out below, so both Enter
    // keys lead to the finding. With Ctrl, Shift or Alt, or without a current row, the key goes to
    // the base list.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && page && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && currentIndex().isValid()) {
        event->accept();
        page->OnGoTo();
        return;
    }
    CPList::keyPressEvent(event);
}

// A line break in any column doubles the row: with a default height of 20 it gets 40. The others
// are set back to the default, which matters when a sort has put a one-line text where a tall row
// was.
void CCheckDeklList::FitRows()
{
    const int height = verticalHeader()->defaultSectionSize();
    for (int row = 0; row < GetCount(); ++row)
        setRowHeight(row, GetRowText(row).contains(u"\r\n"_s) ? 2 * height : height);
}

// Warnings start as last saved in the settings, and shown when nothing is saved; errors start
// shown on every new page.
CCheckDeklDlg::CCheckDeklDlg(QWidget* parent, CheckEnvironment environment)
    : CVallkorBaseDialog(parent), check(closingData, environment), showWarnings(ReadSettingInt(warningSetting, 1) != 0)
{
    // "K&larmarkera" (Ctrl+Skift+K), as on the other pages with ready marks.
    commands.Add(
        Cmd::MarkReady, [this] { OnMarkDone(); }, [this] { return !templateCheck && GetRowFinding(list->GetCurSel()); });
    commands.Add(refreshCommand, [this] { Refresh(); });
}

// Must come before Build, which chooses the layout by it. The template layout has no filter, no
// type boxes and no mark or jump buttons, so their pointers stay null and other methods test for
// that.
void CCheckDeklDlg::SetTemplateCheck(bool balanceSheet, bool incomeStatement)
{
    templateCheck = std::pair(balanceSheet, incomeStatement);
}

// The flag is set before the dialog opens, since OnInitDialog reads it to decide whether OK and
// "Avbryt" are shown.
int CCheckDeklDlg::DoModalInContainer()
{
    inContainer = true;
    return CModalContainerDlg(*this).DoModal();
}

// Called by the button alone: ticking the box changes this page's view but not the setting that
// the constructor reads.
void CCheckDeklDlg::SaveWarningSetting()
{
    WriteSettingString(warningSetting, showWarnings ? u"1" : u"0");
}

void CCheckDeklDlg::Build()
{
    using namespace ui;
    const auto results = [this] {
        list = new CCheckDeklList;
        list->page = this;
        ColumnSpecs columns;
        // The size before the append is the index of the title's width: "Referens" comes at size 0
        // and gets 15.
        for (const QStringView title : columnTitles.split(u'\t'))
            columns.append({title.toString(), columnWidths[columns.size()]});
        return Stretch(
            List(Results, list).Columns(columns).MinSize(90, 16).OnSelect([this] { UpdateButtons(); }).OnDoubleClick([this] { OnGoTo(); }));
    };
    // From here on only controls common to both layouts, such as the list and the advice box, can
    // be used without a test.
    if (templateCheck) {
        SetTemplate(templateCheckTemplate, u"Kontroll av mallen");
        SetLayout(ui::Column{results(), MultiLineEdit(Advice, 4).ReadOnly().Into(adviceBox),
                             Buttons{Button(PrintButton, u"Skriv &ut ...", [this] { ShowPreview(); }), Spring(), Ok(u"&Stäng"),
                                     Button(CancelPage, u"&Avbryt", [this] { CloseWithResult(CancelPage); }), Help()}});
        return;
    }
    SetTemplate(pageTemplate, u"Vallkorskontroll");
    SetLayout(ui::Column{
        results(),
        Row{Label(u"Vi&sa:"),
            DropDown(Filter).Items({u"Alla kontroller"_s, u"Endast aktiva"_s, u"Endast klarmarkerade"_s}).Into(filterBox).Width(24),
            Button(MarkDone, u"Klar&markera", [this] { OnMarkDone(); }), Spring()},
        Labelled(u"{b:Åtgärdsförslag för markerad rad}", MultiLineEdit(Advice, 4).ReadOnly().Into(adviceBox)),
        Row{Group(u"{b:Visa typ}", Row{Check(ShowErrors, u"F&el").Into(errorsBox), Picture(u"DEKLFEL", severityIconSize),
                                       Check(ShowWarnings, u"&Varningar").Into(warningsBox), Picture(u"DEKLWAR", severityIconSize)}),
            Button(SaveSettings, u"S&para inställningar", [this] { SaveWarningSetting(); }), Spring()},
        Buttons{Button(PrintButton, u"Skriv &ut ...", [this] { ShowPreview(); }), Spring(), Ok(),
                Button(CancelPage, u"&Avbryt", [this] { CloseWithResult(CancelPage); }).Hidden(),
                Button(GoTo, u"Gå &till", [this] { OnGoTo(); }), Help(u"H&jälp")}});
    errorsBox->SetCheck(showErrors);
    warningsBox->SetCheck(showWarnings);
}

void CCheckDeklDlg::OnInitDialog()
{
    // Opens RerunChecks, which returns at once until then, so a refresh or activation that comes
    // too early doesn't touch controls that aren't built.
    initialised = true;
    // The page counts as a dialog in a container, for the template check, or when no view hosts
    // it; only then does it need buttons to close it.
    const bool modal = inContainer || templateCheck || !GetHostView();
    ShowItem(OkPage, modal);
    ShowItem(CancelPage, modal);
    SetItemText(Advice, u"Hjälp saknas");
    if (filterBox)
        filterBox->setCurrentIndex(std::clamp(closingData.books.closing.checkPageSelection, 0, 2));
    RerunChecks();
}

void CCheckDeklDlg::OnPageActivated()
{
    RerunChecks();
    if (list && list->isVisibleTo(this))
        list->setFocus(Qt::OtherFocusReason);
}

QWidget* CCheckDeklDlg::GetFirstFocus() const
{
    return list;
}

// Safe to call at any time only in the sense that it does nothing before OnInitDialog; afterwards
// it always ends by refilling the list, as rows would otherwise point at findings of the previous
// run.
void CCheckDeklDlg::RerunChecks()
{
    if (!initialised)
        return;
    // Override cursors are stacked, so this call needs exactly one restore after the checks.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (templateCheck) {
        check.GetFindings().RemoveAll();
        check.CheckBalanceAndIncomeStatement(templateCheck->first, templateCheck->second);
    } else {
        check.RerunChecks(scope);
    }
    QApplication::restoreOverrideCursor();
    FillResultList();
}

// The stored choice is clamped to the three entries of the box, so a 7 read from a closing counts
// as 2. The template check has no box and shows everything.
CheckFilter CCheckDeklDlg::GetFilter() const
{
    return templateCheck ? CheckFilter::All : CheckFilter(std::clamp(closingData.books.closing.checkPageSelection, 0, 2));
}

void CCheckDeklDlg::FillResultList()
{
    if (filling)
        return;
    filling = true;
    // The selection is kept by position, not by finding. Marking row 3 done under a filter that
    // hides done findings leaves row 3 selected, now with the finding that moved up.
    const int selected = list->GetCurSel();
    const CheckFilter filter = GetFilter();
    // Holds addresses of the check's own elements. The loops below must go by reference, since a
    // copy would never be found among them.
    const std::vector<const CCheck*> visible = check.Visible(filter, showErrors, showWarnings);
    rows.clear();
    QList<ListRow> texts;
    QString reference;
    QString shownReference;
    for (const CCheck& element : check.GetFindings().GetElements()) {
        // A heading gets no row of its own; its first field becomes the reference of the findings
        // that follow it.
        if (element.groupKey == noGroup && element.checkId == -1) {
            reference = Field(element.text, 0);
            continue;
        }
        // A group can hold findings of different checks, which each say what they found.
        const QString groupDescription = Field(element.text, 1);
        const auto addRow = [&](const CCheck& finding) {
            if (std::ranges::find(visible, &finding) == visible.end())
                return;
            const QString own = Field(finding.text, 1);
            const QString& description = own.isEmpty() ? groupDescription : own;
            QString type = finding.severity == Severity::Error ? errorType.toString() : warningType.toString();
            if (finding.done)
                type += doneMark;
            // The reference stands only on the first row shown under a heading. shownReference
            // changes after a row is added, not when the heading is met, so if the filter hides
            // the first two findings, the third carries the reference.
            const QString shown = CompareTextNoCase(reference, shownReference) == 0 ? QString() : reference;
            // The row's number is the index its finding is about to get, so this must come before
            // the push_back. The first row gets "0" and points to rows[0].
            texts.append({QStringList{shown, type, description, finding.detailText}.join(u'\t'), QString::number(rows.size())});
            rows.push_back(&finding);
            shownReference = reference;
        };
        addRow(element);
        for (const CCheck& next : element.chain)
            addRow(next);
    }
    // By now rows is complete, so a selection change while the list takes its new texts already
    // finds the new findings.
    list->SetFindingRows(texts);
    if (selected >= 0 && selected < int(rows.size()))
        list->SetCurSel(selected);
    filling = false;
    UpdateButtons();
}

const CCheck* CCheckDeklDlg::GetRowFinding(int row) const
{
    // The list may have been sorted: each row names its finding.
    if (row < 0 || row >= list->GetCount())
        return nullptr;
    // After a sort, row 0 may carry the number 5 and then means rows[5].
    const int index = list->GetItemNumber(row);
    return index >= 0 && index < int(rows.size()) ? rows[size_t(index)] : nullptr;
}

bool CCheckDeklDlg::SelectRow(int row)
{
    if (!GetRowFinding(row))
        return false;
    list->SetCurSel(row);
    UpdateButtons();
    return true;
}

void CCheckDeklDlg::UpdateButtons()
{
    const CCheck* finding = GetRowFinding(list->GetCurSel());
    // Three cases: the finding's advice, "Hjälp saknas" when it has none or its text is empty, and
    // an empty box when no finding is selected.
    if (finding) {
        const QString advice = finding->adviceId == noAdvice ? QString() : LoadResString(finding->adviceId);
        SetItemText(Advice, advice.isEmpty() ? u"Hjälp saknas"_s : advice);
    } else {
        SetItemText(Advice, {});
    }
    if (!templateCheck) {
        SetItemText(MarkDone, finding && finding->done ? u"Akti&vera" : u"Klar&markera");
        EnableItem(MarkDone, finding);
        EnableItem(GoTo, finding && !finding->IsHeader());
    }
}

void CCheckDeklDlg::OnMarkDone()
{
    const CCheck* shown = GetRowFinding(list->GetCurSel());
    if (!shown)
        return;
    // The pointers in rows are const, but they lead into this page's own check, which isn't, so
    // the cast may be written through. A refused mark leaves the closing unmodified and the list
    // as it is.
    switch (check.ToggleDone(const_cast<CCheck&>(*shown))) {
    // The check has said why.
    case ClosingCheck::MarkResult::ErrorRefused:
    case ClosingCheck::MarkResult::Locked: return;
    case ClosingCheck::MarkResult::Toggled: break;
    }
    closingData.books.closing.SetModified();
    FillResultList();
}

void CCheckDeklDlg::OnGoTo()
{
    const CCheck* finding = GetRowFinding(list->GetCurSel());
    // Enter and double-click come here without passing the button, so what disables the button is
    // tested again.
    if (templateCheck || !finding || finding->IsHeader())
        return;
    if (!GetHostView())
        CloseWithResult(GoTo);
    // Leading elsewhere destroys the page, and the list or button that asked is still at work: the finding is copied and followed
    // from the event loop.
    QTimer::singleShot(0, qApp, [place = *finding] {
        // The call holds only the copied finding and belongs to the application object; bound to
        // the page, it would be dropped when the page is destroyed.
        CFrameCheckNavigator navigator(Frame());
        place.Activate(navigator);
    });
}

// Needs the filter box, so it isn't for the template check. The new value is stored before the box
// is set: should the box report the change back here, the values are equal and the call ends.
void CCheckDeklDlg::SetFilter(CheckFilter filter)
{
    int& stored = closingData.books.closing.checkPageSelection;
    if (stored == int(filter))
        return;
    stored = int(filter);
    filterBox->setCurrentIndex(stored);
    closingData.books.closing.SetModified();
    FillResultList();
}

void CCheckDeklDlg::SetShowErrors(bool show)
{
    showErrors = show;
    FillResultList();
}

void CCheckDeklDlg::SetShowWarnings(bool show)
{
    showWarnings = show;
    FillResultList();
}

bool CCheckDeklDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    // Only the filter is stored in the closing; the two check boxes are the user's view.
    return id == Filter ? CVallkorBaseDialog::OnCtrlQueryChange(id, kind) : true;
}

void CCheckDeklDlg::OnCtrlCommitted(int id)
{
    switch (id) {
    case Filter: SetFilter(CheckFilter(filterBox->currentIndex())); break;
    case ShowErrors: SetShowErrors(errorsBox->IsChecked()); break;
    case ShowWarnings: SetShowWarnings(warningsBox->IsChecked()); break;
    default: UpdateButtons(); break;
    }
}

SaveResult CCheckDeklDlg::SaveChanges()
{
    // The template check holds one group only, and would drop the marks of the others.
    if (!templateCheck)
        check.SaveDoneMarks();
    return SaveResult::Saved;
}

void CCheckDeklDlg::EndWithOK()
{
    if (!templateCheck)
        check.SaveDoneMarks();
    CloseWithResult(IdOk);
}

bool CCheckDeklDlg::OnDrawListCell(int id, QPainter& painter, const ListCell& cell)
{
    return id == Results && list->DrawCell(painter, cell);
}

// At depth 0 the finding itself is written, and at depth d after that chain[d - 1]. A chain of 9
// gives ten lines and ends there; with a chain of 10 the eleventh becomes "...". The first empty
// detail ends the text, even if later ones have something to say.
QString CCheckDeklDlg::BuildDetailLines(const CCheck* finding, int depth)
{
    const CCheck* first = finding;
    QString lines;
    for (; finding; ++depth) {
        if (depth >= maxSummaryDetails)
            return lines + u"\r\n..."_s;
        if (finding->detailText.isEmpty())
            break;
        lines += u"\r\n"_s + finding->detailText;
        finding = depth < int(first->chain.size()) ? &first->chain[depth] : nullptr;
    }
    return lines;
}

QString CCheckDeklDlg::BuildSummaryText() const
{
    QStringList entries;
    for (const CCheck& element : check.GetFindings().GetElements())
        if (!element.IsHeader()) {
            // Tabs part the entries in the result, so none may remain within one: those in the
            // details become blanks, those in the finding's text are removed.
            QString entry = element.text + BuildDetailLines(&element).replace(u'\t', u' ');
            entries << entry.remove(u'\t');
        }
    return entries.join(u'\t');
}

void CCheckDeklDlg::PrintPageHeader(int, int page)
{
    ::PrintPageHeader(*this, closingData.books.closing, u"Vallkorskontroll"_s, page);
    LineFeed(100);
    SetStandardFont(StandardFont::Bold);
    PrintTextAt(0, u"Referens"_s);
    PrintTextAt(textColumn, u"Text"_s, NewLine::Yes);
    PrintHorizontalLine(0, rightColumn, NewLine::Yes);
}

bool CCheckDeklDlg::Print(int)
{
    // Its pages count from 1 also where it follows another printout in one print job.
    RestartPageNumbering();
    EnsureLinesFit(100);
    SetStandardFont();
    for (const CCheck& element : check.GetFindings().GetElements()) {
        PrintFinding(element, nullptr);
        for (const CCheck& next : element.chain)
            PrintFinding(next, &element);
    }
    return true;
}

// A wrapped text is set as one block from the line it starts on: one that would reach below the page's last line begins the next page,
// where it ran past the bottom margin and off the paper.
void CCheckDeklDlg::PrintWrappedOnOnePage(const QString& text, int left, int right)
{
    // Counts the lines with the font now set and the same column width as the printing below, so
    // the caller must set the font first. Without a layout the text is printed with no page test.
    if (const CLinePrint* layout = GetLinePrint())
        EnsureLinesFit(
            int(BreakLines(layout->GetFont(), text, layout->ColumnToX(right) - layout->ColumnToX(left), TextFlag::WordBreak).size()));
    PrintWrappedText(text, left, right);
}

// A group prints as the list shows it: the first finding with its type and description, then a row for each further finding. One of
// another check or severity, which the list shows with its own type and description, is printed with them too; one of the same check
// only with its detail, under the group's description.
void CCheckDeklDlg::PrintFinding(const CCheck& finding, const CCheck* groupFirst)
{
    const QString own = Field(finding.text, 1);
    // A follower with the group's severity and an empty or equal description prints its detail
    // only. If the severity differs but its description is empty, the group's description is
    // printed under its own type.
    const bool describedHere =
        !groupFirst || finding.severity != groupFirst->severity || (!own.isEmpty() && own != Field(groupFirst->text, 1));
    if (describedHere && !finding.text.isEmpty()) {
        LineFeed(finding.IsHeader() ? 100 : 30);
        if (finding.IsHeader()) {
            // A heading is a fifth larger than the report's font: 10 points become 12.
            SetFont(GetReportFontName(), GetReportFont().points * headingPercent / 100, FontStyle::Bold);
        } else {
            SetStandardFont(StandardFont::Bold);
            PrintTextAt(0, finding.severity == Severity::Warning ? u"Typ: Varning"_s : u"Typ: Fel"_s, NewLine::Yes);
            SetStandardFont(finding.groupKey != noGroup ? StandardFont::Bold : StandardFont::Regular);
        }
        // A group's title fits one line; a finding's text is the message itself, and all of it is printed.
        if (finding.IsHeader())
            PrintFittedTextAt(0, rightColumn, Field(finding.text, 0), NewLine::Yes);
        else
            PrintWrappedOnOnePage(own.isEmpty() && groupFirst ? Field(groupFirst->text, 1) : own, 0, rightColumn);
        SetStandardFont();
    }
    if (!finding.detailText.isEmpty()) {
        // A detail may have two fields parted by a tab; each is printed as a block of its own from
        // the text column.
        PrintWrappedOnOnePage(Field(finding.detailText, 0), textColumn, rightColumn);
        const QString second = Field(finding.detailText, 1);
        if (!second.isEmpty())
            PrintWrappedOnOnePage(second, textColumn, rightColumn);
        else
            LineFeed(100);
    }
}

std::unique_ptr<CPrintHandler> CCheckDeklDlg::MakePrintJob()
{
    // The job refers to this page both for headers and for data, so the page must outlive it.
    auto job = std::make_unique<CPrintHandler>();
    job->AddHeaderProvider(*this);
    job->AddPrintData(*this);
    return job;
}

void CCheckDeklDlg::ShowPreview()
{
    PreviewEveryPage(MakePrintJob(), this);
}

int RunClosingCheckBeforeOutput(CheckScope scope)
{
    CCheckDeklDlg page;
    ClosingCheck& check = page.GetCheck();
    // The page shows what it was opened for also when it runs the checks again, as it does when it opens.
    page.SetScope(scope);
    // Asks the check directly, because the page's own RerunChecks does nothing before the dialog
    // is initialised. This run only decides whether there is anything to show.
    check.RerunChecks(scope);
    if (check.HasOnlyHeaders()) {
        PMessageBoxInfo(LoadResString(nothingFoundMessage));
        // Finding nothing answers the same as OK, so the caller can go on with the output in both
        // cases.
        return IdOk;
    }
    return page.DoModalInContainer();
}

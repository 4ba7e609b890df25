// Page 13002, the annual report editor: the tree of the report's documents on the left and, on the right, the selected document's
// heading, its choice of alternative and the document as printed. The first opening of a closing's report asks what kind of report
// it is to be and which documents it takes.
//
// Other folders reach the open editor through FindOpen(), and add rows to its command table with AddEditorCommands, as in
//     AddEditorCommands(u"pictures", [](CArDlg& editor) { editor.commands.Add(id, [&editor] { ... editor.RefreshDocument(); }); });
#pragma once

#include "app/base/dialogs/VallkorBaseDialog.h"
#include "closing/model/ClosingKinds.h"
#include "report/ui/TranslateAltGridData.h"

#include <functional>
#include <memory>

class CBokfData;
class CPCombo;
class CPRichEditCtrl;
class CPrintHandler;
class CTranslateInterface;
class CTranslateRichEditTxtConverter;
class CPreviewCtrlMetaClick;
class CPrintHandlerClick;
class CRepVisitorPrint;
class CReportAlt;
class CReportCtrl;
class CRepTabell;
class CRepText;
class CReportRub;
class QTreeWidget;
class QTreeWidgetItem;

class CArDlg : public CVallkorBaseDialog {
public:
    enum Control {
        Documents = 9724,
        Heading = 9725,
        AlternativeCount = 1053,
        Alternatives = 2679,
        Preview = 7008,
        MoveDown = 9831,
        MoveUp = 9832,
        ExpandAll = 9835,
        CollapseAll = 9833,
        BalanceTemplate = 1011,
        IncomeTemplate = 2739,
        Appendices = 2740,
        AccountSummary = 2741,
        PreviewReport = 9840,
        PreviewEnglish = 9842,
        DocumentId = 1014,
        TextBefore = 9828,
        Table = 9829,
        TextAfter = 9830,
        ItemArea = 9841,
        // The change that a field, a picture or a property dialog makes in the document asks for.
        Fields = 9836,
    };
    enum Command {
        Bold = 45010,
        Italic = 45011,
        Underline = 45016,
        Superscript = 45012,
        ToggleMode = 45018,
        // Served by the folder of the document dialogs, through AddEditorCommands.
        ModifyDocument = 45000,
        DeleteDocument = 1107,
        DeleteDocumentFromMenu = 45028,
        ExportDocument = 45021,
        ImportDocument = 45022,
        LinkReferences = 45008,
        FetchBasicData = 45017,
        FetchBasicDataInCell = 45015,
        TraceAccount = 45009,
        InsertPicture = 45026,
        RowPropertiesCommand = 45003,
        CellPropertiesCommand = 45004,
        TextProperties = 45005,
        HeadingProperties = 45006,
        Translate = 45023,
        InsertLineBreak = 45014,
        // Alt+Enter: the properties of what has the keyboard (OnProperties).
        Properties = 33063,
        // The submission document to the clipboard, served by the editor folder (SubmissionDataFile.h).
        CreateSubmissionDataFile = 45030,
    };

    CArDlg();
    ~CArDlg() override;

    /// The open editor, or null.
    static CArDlg* FindOpen();

    // The selection. Null on the root row or without a report.
    CReportRub* GetSelectedDocument() const;
    /// Of the top-level document that holds the selection; -1 for the root row.
    int GetSelectedMainDocumentIndex() const;
    bool SelectDocumentById(QStringView docId);
    /// The document itself, also where a copy of it shares its id.
    bool SelectDocument(const CReportRub& document);
    /// The document whose numbered title is the text.
    bool SelectDocumentByTitle(QStringView title);
    /// The row; false when there is none.
    bool SelectRow(int row);
    int GetSelectedRow() const;
    int GetRowCount() const;

    /// The selected document has changed: shows its heading, alternatives and pages anew.
    void RefreshDocument();
    /// Documents were added, removed or moved: builds the tree anew and keeps the selection where it can.
    void RefreshTree();

    /// Granska shows the document as printed, Redigera its texts to edit.
    bool IsReviewMode() const { return review; }
    void SetReviewMode(bool on);
    /// In "Redigera" the texts are stored and the page turns to "Granska", which shows the language.
    void OnLanguageChanged();
    /// Chooses the alternative by its row in the list.
    void ChooseAlternative(int row);
    /// Toggles "Klar" of the selected document: a ready one passes it on to those below, one that is not takes it from those above.
    void ToggleReadyMark();
    /// Every document shown; the chosen one stays chosen, and the first is chosen where the heading row was.
    void ExpandAllDocuments();
    /// Only the main documents shown, and the heading row selected.
    void CollapseAllDocuments();
    /// Opens the main document or section of the selected row, with everything below it; the selection stays.
    void ExpandSelectedDocument();
    /// Among its siblings; false at the end or when the report may not be changed.
    bool MoveDocument(int step);
    /// Before the grid's current row, or that row; not the heading row. Deleting asks first.
    bool InsertTableRow();
    bool DeleteTableRow();
    /// The check list of the template's documents; false when the user cancelled or nothing could be added.
    bool OpenStandardDocuments();

    const CPrintHandlerClick* GetPreviewJob() const { return previewJob.get(); }
    CPreviewCtrlMetaClick& GetPreview() const { return *preview; }
    /// A right click on the preview: the document under the point is opened for editing.
    void OnPreviewRightClick(QPoint point);
    QTreeWidget& Tree() const;
    CPCombo& AlternativeList() const;

    void RefreshData() override { RefreshTree(); }
    SaveResult SaveChanges() override;
    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlChanged(int id) override;
    void OnCtrlCommitted(int id) override;
    void OnCtrlSetFocus(int id) override;
    void AddContextMenuItems(CRButtonMenu& menu, MenuCell cell) override;
    /// The document tree's own items of its right-button menu.
    void AddTreeMenuItems(CRButtonMenu& menu);
    /// Each standard document "Snnnn" has a help page of its own.
    int GetHelpId() const override;

    /// Writes what the user has typed into the selected document's alternative.
    void StoreTexts();
    CPRichEditCtrl* GetTextEdit(int id) const;
    /// TextBefore or TextAfter, whichever had the focus last; -1 when neither has it.
    int GetLastTextField() const { return lastRichEdit; }
    /// The text of the shown alternative that the field TextBefore or TextAfter edits; null when it shows none.
    CRepText* GetShownText(int id) const;
    CTranslateAltGridData& GetTableModel() { return tableModel; }
    /// Ctrl+Enter in a cell that is being edited: a line break at the caret, in place of what is selected.
    bool OnInsertLineBreak();
    /// Alt+Enter: the properties of the text field, the table's cell or the heading that has the keyboard, or the document dialog
    /// from the tree; nothing elsewhere.
    void OnProperties();
    /// "Översätt": the English side of the heading, the text field or the table cell that has the focus, in the dialog.
    void OnTranslate();

protected:
    void Build() override;
    void OnInitDialog() override;
    /// The document tree while the report is reviewed, the text being edited in Redigera.
    QWidget* GetFirstFocus() const override;

private:
    void FitTreeWidth();
    int narrowestTree = 0;
    CReportCtrl& Report() const;
    bool EnsureReport();
    void AddCommands();
    /// The editor's own keys, such as Ctrl+F for bold, which act wherever the focus is in the editor.
    void AddShortcuts();
    void FillTree();
    void AddRows(QTreeWidgetItem& parent, CReportRub& rubric);
    void ShowHeading();
    /// The id of the selected document; in a digital report marked "***id***" and shown whatever the setting when it does not belong
    /// to the heading.
    void ShowDocumentId();
    void FillAlternatives();
    void ShowAlternative();
    /// After the preview opened the document for editing, so that what the user types next lands in its first text or table.
    void FocusFirstEditor();
    /// After a change of mode from the header or the tree: the keyboard goes where the user works in the new mode.
    void FocusAfterModeChange();
    void OnSelectionChanged();
    void PreviewWholeReport(Language language);
    /// For a contents list or a digital front page, the whole report is laid out first, so that it knows the pages.
    std::unique_ptr<CRepVisitorPrint> PrepareContentsPrePass(CReportRub& rubric);
    std::unique_ptr<CRepVisitorPrint> MakePrinter(CReportRub* rubric, Language language);
    void GoToPage(int pageId);
    QList<QTreeWidgetItem*> Rows() const;
    /// The last row that the tree shows, below the open documents.
    QTreeWidgetItem* LastShownRow() const;
    /// First, previous, next or last row of the tree, by the command's id; the keyboard goes to the tree.
    bool CanMoveSelection(int move) const;
    void MoveSelection(int move);
    void ShowItems(CReportAlt* alt);
    /// Places the shown items in the order of their indexes.
    void LayoutItems();
    void OnTableEdited();
    int GetCurrentTableRow() const;
    void StoreHeading();
    void ShowReadyMarks();
    void ApplyHeadingPermission();
    CReportRub* ParentOf(const CReportRub& rubric) const;
    void RunOwnCommand(int id);
    void ShowTreeMenu(QPoint point);
    enum class Effect { Bold, Italic, Underline };
    /// On the heading, the grid's current cell or the last text field, whichever has the focus.
    void ToggleEffect(Effect effect);
    void ApplyEffect(void (CPRichEditCtrl::*toggle)());
    void ToggleHeadingEffect(Effect effect);
    void ToggleCellEffect(Effect effect);
    /// The heading, the text field or the table, whichever has the focus, loaded with its English text; null for none.
    CTranslateInterface* GetTranslationTarget();
    /// Writes the English text that the dialog gave the target.
    void StoreTranslation(CTranslateInterface& target);

    CTranslateAltGridData tableModel{*this};
    std::unique_ptr<CTranslateRichEditTxtConverter> textTranslation;
    std::unique_ptr<CPrintHandlerClick> previewJob;
    CPreviewCtrlMetaClick* preview = nullptr;
    QString rootCaption;
    // The rows of the alternatives list, as indexes of the document's alternatives.
    QList<int> alternativeRows;
    // Of the items of the shown alternative: the texts in the two fields, and the table; -1 for none.
    int textBeforeIndex = -1;
    int textAfterIndex = -1;
    int tableIndex = -1;
    int lastRichEdit = -1;
    QMetaObject::Connection focusWatch;
    bool review = true;
    bool filling = false;
    bool textsPending = false;
    bool headingPending = false;
};

/// Before an English preview: tells the user when the closing check finds texts of the report without their English.
void WarnUntranslatedTexts(CBokfData& data);

using EditorCommands = std::function<void(CArDlg&)>;
/// Each editor that opens runs the function, which adds rows to its command table. A later call with the same owner replaces it.
void AddEditorCommands(QStringView owner, EditorCommands add);

/// What a digital report lets the editor change, and whether a document's id belongs to its heading; the folder of the document
/// rules gives them. Without them every change is left to the general rules and every id belongs.
struct DigitalEditRules {
    /// Asked first when the heading, a text field or the table is about to change. False refuses the change; the function may have
    /// opened the row-text dialog in its place.
    std::function<bool(CArDlg& editor, int control)> mayChange;
    std::function<bool(CArDlg& editor, const CReportRub& document)> idMatchesHeading;
};
void SetDigitalEditRules(DigitalEditRules rules);

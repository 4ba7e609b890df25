// A text field with a button that drops down a table to pick a row from, or a calendar. The focus stays in the field meanwhile.
// Beside its text it has a key: the data of the chosen row.
#pragma once

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/lists/ComboOwner.h"

#include <memory>

class CDDate;
class CPDate;
class CPDateControlData;

enum class DropDownEnd { Accept, Cancel };

struct DialogComboOptions {
    bool hasNewButton = false;
    QString newButtonText = {};      ///< Empty: "Ny ...".
    int newButtonWidth = 0;          ///< In pixels; 0 fits the text.
    QString infoText = {};           ///< The key of an info text to show under the list.
    bool openOnClick = false;        ///< Also by a click in the text.
    bool wrapSelection = false;      ///< An arrow key starts from the last row when none is selected.
    bool keepCommitOnCancel = false; ///< A drop-down cancelled during typing does not commit.
    bool enterStays = false;         ///< Enter leaves the focus in the field, as in a search field, where it moves on.
};

class CPDialogCombo : public CPEdit {
    Q_OBJECT
public:
    explicit CPDialogCombo(QWidget* parent = nullptr);
    ~CPDialogCombo() override;

    // The data objects. A date's makes it a date field.
    CPComboDialogData* GetComboData() const { return comboData; }
    /// The field goes back to its owner's drop-down; an open one closes.
    void DetachComboData();
    void SetDateData(CPDateControlData* data);
    void SetDateData(std::unique_ptr<CPDateControlData> data);
    CPDateControlData* GetDateData() const { return dateData; }
    /// A calendar of one date, which the field owns.
    bool MakeDateField(const CPDate& referenceDate) override;

    const QString& GetKey() const { return key; }
    /// While the field reports a drop-down closed with Escape or by a click elsewhere: what it commits was only browsed to.
    bool IsCancelling() const { return cancelling; }
    void SetKey(const QString& newKey) { key = newKey; }
    void SetKeyNumber(int number) { key = QString::number(number); }

    DialogComboOptions& Options() { return options; }
    /// Gives the drop-down a check box for opening when the user types, and keeps the choice in `shared`.
    /// The setting "ForceAutoDropDownSetting" overrides it. Without a setting, typing always opens the drop-down.
    void SetAutoDropDownSetting(bool* shared);
    bool HasAutoDropDownSetting() const { return autoDropDown != nullptr; }
    bool IsAutoDropDown() const { return !autoDropDown || *autoDropDown; }
    void SetAutoDropDown(bool on);
    void SetButtonIcon(const QIcon& icon);
    QRect ButtonRect() const;

    /// Does nothing while any field's drop-down is open.
    void ShowDropDown(ComboFill fill = ComboFill::WholeList);
    /// This field's, while it is open.
    CPBaseComboDialog* GetDropDown() const;
    /// Cancels it. False when none was open.
    bool CloseDropDownIfOpen();

    // The questions of the drop-down. They go to the data object and the nearest ComboOwner; a grid's cell overrides them.
    virtual int GetTextColumn() const;
    virtual QString GetDisplayText(const QString& rowText) const;
    virtual void FillList(CPComboDialogList& list, const QString& filter, ComboFill fill);
    virtual QString GetHeaderText() const;
    virtual ColumnSpecs GetColumns() const;
    virtual std::optional<ColumnSort> GetSortOrder() const;
    virtual void SaveSortOrder(ColumnSort sort);
    virtual void OnNewItem();
    virtual void OnDropDownClosed(DropDownEnd) {}
    /// What the drop-down is placed against, on the screen.
    virtual QRect GetDropDownAnchor() const;

    // For the drop-down.
    /// The data object's display text, or else GetDisplayText.
    QString GetRowDisplayText(const QString& rowText) const;
    void FillDropDownList(CPComboDialogList& list, ComboFill fill);
    /// Tells the host of a change and, unless that deletes the field, of its commit.
    void ReportChoice();
    void ReportCancel();
    /// Shows the data's first selected date.
    void UpdateDateText();
    /// Makes the typed date the data's selection.
    void CommitDateText();

    void UpdateControl() override;
    void Commit() override;

protected:
    virtual CPBaseComboDialog* CreateDropDown();
    /// Offered Tab, Enter and Esc, Up while closed, and Left and Right at the ends of the text. True when the key is used up.
    virtual bool OnEditKey(QKeyEvent& event);
    ComboOwner* Owner() const;

    bool event(QEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    friend class CPComboDialogData;

    bool HandleKey(QKeyEvent& event);
    bool HandleArrowKey(QKeyEvent& event);
    bool IsCaretAt(qsizetype position) const;
    void ToggleDropDown(DropDownEnd end);
    void OnTyped();

    DialogComboOptions options;
    QString key;
    QIcon buttonIcon;
    CPComboDialogData* comboData = nullptr;
    CPDateControlData* dateData = nullptr;
    std::unique_ptr<CPDateControlData> ownedDateData;
    bool* autoDropDown = nullptr;
    bool forcedAutoDropDown = false;
    bool typing = false;
    bool cancelling = false;
    int choicesReported = 0;
};

namespace ui {

/// The dialog derives from ComboOwner, and reads the field's text and key itself.
WidgetItem<CPDialogCombo> DialogCombo(int id, const DialogComboOptions& options = {});
WidgetItem<CPDialogCombo> DialogCombo(int id, CPComboDialogData& data);
/// A date field with a calendar. While the field is empty the calendar opens on the reference date, or on today.
WidgetItem<CPDialogCombo> DateCombo(int id, CDDate& value);
WidgetItem<CPDialogCombo> DateCombo(int id, CDDate& value, const CPDate& referenceDate);

} // namespace ui

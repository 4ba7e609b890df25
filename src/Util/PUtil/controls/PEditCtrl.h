// The behaviour that the one-line and the multi-line text field share: filtering, the may-change question, binding and committing.
#pragma once

#include "Util/PUtil/controls/EditRules.h"
#include "Util/PUtil/controls/PCtrl.h"

#include <QPointer>

class QEvent;
class QKeyEvent;

/// Switches for all text fields.
struct EditSettings {
    bool SelectOnFocus = true;
    bool EnterMovesFocus = true;
    bool SelectAllInMultiline = false;
    bool FocusSetByProgram = false;
};
EditSettings& CurrentEditSettings();

enum class EditCommand { Delete = 57632, Copy = 57634, Cut = 57635, Paste = 57637, Undo = 57643 };
enum class EditAlignment { ByType, Left, Right };

class CPEditCtrl : public CPCtrl {
public:
    using CPCtrl::CPCtrl;

    const EditFlags& GetEditFlags() const { return flags; }
    /// Answers the previous flags.
    EditFlags SetEditFlags(const EditFlags& newFlags);
    void SetReadOnly(bool readOnly);
    bool IsReadOnly() const override { return flags.mode == EditMode::ReadOnly; }
    void SetAlignment(EditAlignment newAlignment);
    /// Limits what the user enters, not what the program shows. 0: no limit.
    void LimitText(int length) { textLimit = length; }
    int GetLimitText() const { return textLimit; }
    /// Where Enter goes: -n always to control n, n only while the field is empty, 0 to the next control.
    void SetEnterTarget(int target) { enterTarget = target; }
    int GetEnterTarget() const;
    /// Makes Up, Down and F4 count as keys that change the value.
    void SetComboKeys(bool on) { comboKeys = on; }
    /// A button beside the field that is enabled and shown with it.
    void SetCompanionButton(QWidget* button);
    QWidget* GetCompanionButton() const;

    /// Shows a text without telling the host or the bound value. Line breaks are CR LF, here and in GetText.
    void SetTextValue(const QString& newText);
    /// SetTextValue, and selects as on getting the focus.
    void SetText(const QString& newText);
    QString GetText() const { return ShownText(); }
    QString GetEditText() const;
    int GetInt() const;
    void RefreshText();
    /// Whether the user has changed the text since the program set it.
    bool IsModified() const { return modified; }

    virtual bool WantsReturn() const { return false; }
    /// Takes up the value again after a commit that ended its editing, as a field that floats over the cell it edits does when a
    /// command of the main window committed it; false when there is nothing to edit.
    virtual bool ResumeEditing() { return true; }
    bool SelectsAllOnFocus() const;
    void SelectEditTextOnFocus();
    void RunEditCommand(EditCommand command);
    virtual void AddEditMenuItems(CRButtonMenu& menu);

    void UpdateControl() override;
    void UpdateValue() override;
    bool IsContentValid() const override;
    bool Step(int count) override;
    void Commit() override;
    bool QueryChange(ChangeKind kind = ChangeKind::Editing) override;
    void SetErrorMark(const QString& message) override;
    void ClearErrorMark() override;
    bool HasErrorMark() const { return errorMessage.has_value(); }

protected:
    /// Positions in ShownText.
    struct Selection {
        int anchor = 0;
        int caret = 0;
        int Length() const { return qAbs(caret - anchor); }
        bool operator==(const Selection&) const = default;
    };

    // The widget's side.
    virtual QString ShownText() const = 0;
    virtual void ShowText(const QString& shown) = 0;
    virtual Selection GetSelection() const = 0;
    virtual void SetSelection(Selection selection) = 0;
    virtual void ReplaceSelection(const QString& inserted) = 0;
    virtual QString SelectedText() const = 0;
    virtual bool CanUndo() const = 0;
    virtual void Undo() = 0;
    virtual void AlignText(Qt::Alignment) {}
    virtual MenuCell ContextMenuCell() const { return {}; }

    /// Sees an event before the widget does. True when it is dealt with.
    bool InterceptEvent(QEvent& event);
    void OnFocusIn(const QFocusEvent& event);
    void OnFocusOut(const QFocusEvent& event);
    void OnTextEdited();
    void PaintCornerMarks(QWidget& surface) const;

private:
    bool InterceptKey(QKeyEvent& event);
    bool InterceptComposedText(QEvent& event);
    bool InterceptDrop(QEvent& event);
    bool InterceptToolTip(QEvent& event);
    Selection TypedSelection(const QString& typed) const;
    bool AcceptsTyped(const QString& typed);
    void InsertTyped(const QString& typed);
    void InsertForeignText(QString foreign);
    bool CanStore(QStringView entered) const;
    qsizetype RoomLeft() const;
    // A field of many lines has no limit of the toolkit's; without one of its own, it holds what the closing can store.
    bool HasStoredLimit() const { return WantsReturn(); }
    void ShowContextMenu(QPoint screenPosition);
    void SettleText();
    void RefreshLook();

    EditFlags flags;
    EditAlignment alignment = EditAlignment::ByType;
    QString text;
    std::optional<QString> errorMessage;
    QPointer<QObject> companionButton;
    int textLimit = 0;
    int enterTarget = 0;
    bool comboKeys = false;
    bool editing = false;
    bool settingText = false;
    bool modified = false;
};

// "Översätt" (233): the Swedish text of one text holder above its English text. The English text is always editable, the Swedish
// one unless the wording of a digitally submitted report is given. A body text of the report is rich text, with bold, italic and
// underline; the texts of headings, table cells and statement rows are plain. "&Spara" writes both texts back through the holder.
#pragma once

#include "app/base/dialogs/BaseDialog.h"
#include "report/ui/RichEditTxtConverter.h"

class CPMultiLineEdit;
class CPRichEditCtrl;
class QLabel;

class CTranslateDlg : public CBaseDialog {
public:
    enum Control {
        FormatArea = 8156,
        BoldButton = 1009,
        ItalicButton = 1010,
        UnderlineButton = 1011,
        SwedishLabel = 8155,
        SwedishPlain = 9584,
        SwedishRich = 9686,
        EnglishLabel = 8157,
        EnglishPlain = 9585,
        EnglishRich = 9687,
        EditFrame = 9841,
        Save = 1000,
    };
    /// The smallest size at which both texts still have room.
    static constexpr QSize minimumSize{450, 530};

    /// The caller's window, when given, hears of the stored text through the holder's AttachFormatBar.
    CTranslateDlg(CTranslateInterface& text, QObject* formatBar = nullptr);

    /// An allowed change or effect was made while the dialog was open.
    bool IsChanged() const { return changed; }
    /// Asked before a field takes a change: a given Swedish text, a lock that the user keeps, or the holder's refusal says no.
    bool CanEditControl(int id);
    /// The converter of the rich field that had the focus last; null for the plain fields.
    CTranslateRichEditTxtConverter* GetActiveConverter();
    /// The room that the four fields share; false without it.
    bool GetFrameRect(QRect& rect) const;
    /// The Swedish fields over the upper half of the room, the English ones over the lower, with the English label between.
    void LayoutEdits();
    void OnBold() { ToggleEffect(Effect::Bold); }
    void OnItalic() { ToggleEffect(Effect::Italic); }
    void OnUnderline() { ToggleEffect(Effect::Underline); }

    bool OnCtrlQueryChange(int id, ChangeKind kind) override;
    void OnCtrlSetFocus(int id) override;
    void OnCtrlCommitted(int id) override;
    void EndWithOK() override;

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    using Effect = CRichEditTxtConverter::Effect;
    void ShowEditorsForKind();
    void SetTexts(const QString& swedish, const QString& english, bool swedishLocked);
    void ToggleEffect(Effect effect);
    bool IsSwedishLocked() const;

    CTranslateInterface& text;
    TextPair received;
    QObject* formatBar;
    CPMultiLineEdit* swedishPlain = nullptr;
    CPMultiLineEdit* englishPlain = nullptr;
    CPRichEditCtrl* swedishRich = nullptr;
    CPRichEditCtrl* englishRich = nullptr;
    QLabel* englishLabel = nullptr;
    CTranslateRichEditTxtConverter swedishConverter{nullptr, nullptr};
    CTranslateRichEditTxtConverter englishConverter{nullptr, nullptr};
    int lastFocused = -1;
    bool changed = false;
};

/// Shows the dialog for the text. True when the user saved after an allowed change. The dialog is not shown, and false comes back,
/// without a holder, when the closing's report is not also made in English, and for a digital K3 report, which has no English.
bool ShowTranslateDialog(CTranslateInterface* text, QObject* formatBar);

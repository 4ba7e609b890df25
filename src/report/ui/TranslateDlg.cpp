/*
 * Edits one text holder's Swedish and English texts as a pair, and writes nothing to the holder
 * until the user saves. The holder's texts are read once into `received`, whose kind then decides
 * which pair of fields is shown, filled and read back. Each change to a field, typed or by a
 * format button, must pass CanEditControl, which also records that something changed. The entry
 * function at the end turns that record and the way the dialog was closed into its result.
 */
#include "report/ui/TranslateDlg.h"

#include "Util/PUtil/controls/PArea.h"
#include "Util/PUtil/controls/PMultiLineEdit.h"
#include "Util/PUtil/controls/Pictures.h"
#include "Util/PUtil/values/StrUtil.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"
#include "report/annual/model/DocIds.h"
#include "report/ui/PRichEditCtrl.h"

#include <QLabel>
#include <QPushButton>

namespace {

// The room of the four fields; they are placed in it by hand, the Swedish and the English pair over each other.
class EditFrameWidget : public QWidget {
public:
    // The callback must not be empty: resizeEvent calls it without a test, and an empty
    // std::function throws.
    explicit EditFrameWidget(std::function<void()> layout) : layout(std::move(layout)) {}

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        layout();
    }

private:
    std::function<void()> layout;
};

constexpr int labelGap = 7;
constexpr int labelHeight = 18;
constexpr int labelSpace = 3; // between the English label and its field

bool IsSumMarker(const QString& text)
{
    // The whole text must be the marker, in upper or lower case: "#sum#" matches, "Summa #SUM#"
    // does not.
    return CompareTextNoCase(text, u"#SUM#") == 0 || CompareTextNoCase(text, u"#DELSUM#") == 0;
}

} // namespace

// The holder is kept by reference and must outlive the dialog.
CTranslateDlg::CTranslateDlg(CTranslateInterface& translated, QObject* bar) : text(translated), formatBar(bar)
{
    RememberPosition();
}

void CTranslateDlg::Build()
{
    using namespace ui;
    // The frame is the parent of the fields and the English label, so their geometry counts from
    // its corner and Qt deletes them with it.
    auto* frame = new EditFrameWidget([this] { LayoutEdits(); });
    swedishPlain = new CPMultiLineEdit(frame);
    englishPlain = new CPMultiLineEdit(frame);
    swedishRich = new CPRichEditCtrl(frame);
    englishRich = new CPRichEditCtrl(frame);
    englishLabel = new QLabel(QStringLiteral("&Engelsk text"), frame);
    SetCtrlId(*swedishPlain, SwedishPlain);
    SetCtrlId(*englishPlain, EnglishPlain);
    SetCtrlId(*swedishRich, SwedishRich);
    SetCtrlId(*englishRich, EnglishRich);
    SetCtrlId(*englishLabel, EnglishLabel);
    // The converters start without a control, so they must be attached before SetTexts or a format
    // button uses them.
    swedishConverter.Attach(swedishRich);
    englishConverter.Attach(englishRich);
    const auto formatButton = [this](int id, QStringView picture, QStringView tip, void (CTranslateDlg::*toggle)()) {
        ButtonItem button = Button(id, u"", [this, toggle] { (this->*toggle)(); });
        button.Get().setIcon(PictureIcon(picture));
        button.Get().setToolTip(tip.toString());
        // The buttons show a picture and no text, so a screen reader needs the name given here.
        button.Get().setAccessibleName(tip.toString());
        return button;
    };
    SetTemplate(233, u"Översätt");
    SetLayout(
        Column{Area(FormatArea, {},
                    Row{formatButton(BoldButton, u"BOLD_TEXT_BTN", u"Fet", &CTranslateDlg::OnBold),
                        formatButton(ItalicButton, u"ITALIC_TEXT_BTN", u"Kursiv", &CTranslateDlg::OnItalic),
                        formatButton(UnderlineButton, u"UNDERLINE_TEXT_BTN", u"Understruken", &CTranslateDlg::OnUnderline), Spring()}),
               Label(u"S&vensk text").Id(SwedishLabel), Stretch(Widget(EditFrame, frame).MinSize(50, 12)),
               Buttons{Spring(), Ok(u"&Spara", Save), Cancel(), Help()}});
}

void CTranslateDlg::OnInitDialog()
{
    setMinimumSize(minimumSize);
    // Must come first: the next two calls choose their fields by received.kind.
    received = text.GetText();
    ShowEditorsForKind();
    SetTexts(received.text, received.otherText, IsSwedishLocked());
    // No field has been committed yet; the call empties a sum marker just loaded and opens or
    // closes the format area for this kind.
    OnCtrlCommitted(NoCtrlId);
    LayoutEdits();
}

bool CTranslateDlg::IsSwedishLocked() const
{
    return text.IsSwedishTextLocked(Frame().GetBooks().closing);
}

void CTranslateDlg::ShowEditorsForKind()
{
    const bool rich = received.kind == TextPair::Kind::Rich;
    const bool plain = received.kind == TextPair::Kind::Plain;
    for (QWidget* field : {static_cast<QWidget*>(swedishRich), static_cast<QWidget*>(englishRich)}) {
        field->setVisible(!plain);
        field->setEnabled(!plain);
    }
    for (QWidget* field : {static_cast<QWidget*>(swedishPlain), static_cast<QWidget*>(englishPlain)}) {
        field->setVisible(!rich);
        field->setEnabled(!rich);
    }
    // A label's shortcut key moves the focus to its buddy, which must therefore be the field that
    // is shown.
    GetItem<QLabel>(SwedishLabel)->setBuddy(rich ? static_cast<QWidget*>(swedishRich) : swedishPlain);
    englishLabel->setBuddy(rich ? static_cast<QWidget*>(englishRich) : englishPlain);
}

void CTranslateDlg::SetTexts(const QString& swedish, const QString& english, bool swedishLocked)
{
    switch (received.kind) {
    case TextPair::Kind::Plain:
        swedishPlain->SetText(swedish);
        if (swedishLocked)
            swedishPlain->SetReadOnly(true);
        englishPlain->SetText(english);
        break;
    case TextPair::Kind::Rich:
        swedishConverter.SetReportText(swedish);
        if (swedishLocked)
            swedishRich->setReadOnly(true);
        englishConverter.SetReportText(english);
        break;
    }
}

void CTranslateDlg::LayoutEdits()
{
    QRect room;
    if (!GetFrameRect(room))
        return;
    // With a room 500 high and a label hint of 20, the gap is 7 + max(18, 23) = 30 and each field
    // gets 235. The label starts at 242 and is 20 high, and the English field starts at 265. An
    // odd remainder leaves one pixel free at the bottom.
    const int gap = labelGap + std::max(labelHeight, englishLabel->sizeHint().height() + labelSpace);
    const int half = (room.height() - gap) / 2;
    for (QWidget* field : {static_cast<QWidget*>(swedishPlain), static_cast<QWidget*>(swedishRich)})
        field->setGeometry(room.left(), room.top(), room.width(), half);
    englishLabel->setGeometry(room.left(), room.top() + half + labelGap, room.width(), gap - labelGap - labelSpace);
    for (QWidget* field : {static_cast<QWidget*>(englishPlain), static_cast<QWidget*>(englishRich)})
        field->setGeometry(room.left(), room.top() + half + gap, room.width(), half);
}

bool CTranslateDlg::GetFrameRect(QRect& rect) const
{
    const QWidget* frame = GetDlgItem(EditFrame);
    rect = frame ? frame->rect() : QRect();
    return frame != nullptr;
}

void CTranslateDlg::OnCtrlSetFocus(int id)
{
    CBaseDialog::OnCtrlSetFocus(id);
    // Other controls leave the value alone, so a format button that takes the focus still acts on
    // the field the user came from.
    if (id == SwedishPlain || id == EnglishPlain || id == SwedishRich || id == EnglishRich)
        lastFocused = id;
}

bool CTranslateDlg::OnCtrlQueryChange(int id, ChangeKind kind)
{
    if (id == SwedishPlain || id == EnglishPlain || id == SwedishRich || id == EnglishRich)
        return CanEditControl(id);
    return CBaseDialog::OnCtrlQueryChange(id, kind);
}

bool CTranslateDlg::CanEditControl(int id)
{
    const bool locked = IsSwedishLocked();
    if ((id == SwedishPlain || id == SwedishRich) && locked)
        return false;
    // The given Swedish text is refused before this point, so no unlocking is tried for it. The
    // holder is asked only once the closing is unlocked.
    const LockScope scope = text.IsAnnualReportText() ? LockScope::AnnualReport : LockScope::Closing;
    if (!Frame().GetBooks().closing.UnlockForEdit(scope) || !text.CanChangeText())
        return false;
    // Set when the change is allowed, before it is made, and not reset afterwards, even if the
    // user restores the old text.
    changed = true;
    return true;
}

CTranslateRichEditTxtConverter* CTranslateDlg::GetActiveConverter()
{
    if (lastFocused == SwedishRich)
        return &swedishConverter;
    if (lastFocused == EnglishRich)
        return &englishConverter;
    return nullptr;
}

void CTranslateDlg::ToggleEffect(Effect effect)
{
    CTranslateRichEditTxtConverter* converter = GetActiveConverter();
    // CanEditControl stands last because it can unlock the closing and marks the dialog as
    // changed; neither may happen when there is no rich field to format.
    if (received.kind != TextPair::Kind::Rich || !converter || !CanEditControl(lastFocused))
        return;
    converter->ToggleSelectionEffect(effect);
    converter->GetControl()->setFocus();
}

void CTranslateDlg::OnCtrlCommitted(int id)
{
    CBaseDialog::OnCtrlCommitted(id);
    // The sums of a digital report are computed: their marker is no text to translate.
    if (Frame().GetBooks().closing.digitalSubmission && IsSumMarker(swedishPlain->GetText()))
        swedishPlain->SetText({});
    GetItem<CPArea>(FormatArea)->SetExpanded(received.kind == TextPair::Kind::Rich);
}

void CTranslateDlg::EndWithOK()
{
    // Takes in an entry still in progress before the fields are read.
    CommitFocusedCtrl();
    QString swedish;
    QString english;
    switch (received.kind) {
    case TextPair::Kind::Plain:
        // A locked text goes back as received, since OnCtrlCommitted may have emptied its field of
        // a sum marker.
        swedish = IsSwedishLocked() ? received.text : swedishPlain->GetText();
        english = englishPlain->GetText();
        break;
    case TextPair::Kind::Rich:
        swedish = swedishConverter.GetReportText();
        english = englishConverter.GetReportText();
        break;
    default: return;
    }
    text.SetText(swedish);
    text.SetOtherText(english);
    // Comes after both texts are stored, so that the holder already has the new ones.
    text.AttachFormatBar(Frame().GetBooks().closing, formatBar);
    CBaseDialog::EndWithOK();
}

bool ShowTranslateDialog(CTranslateInterface* text, QObject* formatBar)
{
    const FrameServices* frame = FrameIfAny();
    if (!text || !frame)
        return false;
    const ClosingSettings& closing = frame->GetBooks().closing;
    if (IsDigitalK3Report(closing) || closing.annualReportInEnglish.GetValue() != 1)
        return false;
    CTranslateDlg dialog(*text, formatBar);
    // Cancelling gives false even after changes, and so does saving without any.
    return dialog.DoModal() == IdOk && dialog.IsChanged();
}

/*
 * Builds a message box from a request and answers with the number of the pressed button and the
 * state of the check box. Build lays out icon, text, option and buttons; each button ends the
 * dialog with its own number, counted from 1, while cancelling ends it with the request's cancel
 * answer. The same numbers give the control ids, which is how the default button is found for the
 * focus.
 */
#include "Util/PUtil/controls/PMessageBox.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/controls/PPictureCtrl.h"
#include "Util/PUtil/controls/PText.h"
#include "Util/PUtil/values/Markup.h"
#include "Util/Platform/Version.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLayout>
#include <QRegularExpression>

#include <algorithm>

namespace {

enum Template { PlainBox = 900, DontShowAgainBox = 914, OwnCheckTextBox = 934 };
// Buttons take consecutive ids from FirstButton: number 1 is 9003 and number 3 is 9005.
enum Control { Message = 9002, FirstButton = 9003, Option = 9039 };
constexpr int helpContextBase = 0x20000;
constexpr int narrowestText = 260;
constexpr int widestText = 480;
constexpr int iconGap = 14;
constexpr QMargins messageMargins{4, 6, 4, 6};

Template TemplateOf(MessageRequest::CheckBox checkBox)
{
    if (checkBox == MessageRequest::CheckBox::None)
        return PlainBox;
    return checkBox == MessageRequest::CheckBox::OwnText ? OwnCheckTextBox : DontShowAgainBox;
}

ui::Item IconOf(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::None: break;
    case BoxIcon::Error: return ui::Picture(u"ERROR");
    case BoxIcon::Question: return ui::Picture(u"QUESTION");
    case BoxIcon::Warning: return ui::Picture(u"WARNING");
    case BoxIcon::Information: return ui::Picture(u"INFORMATION");
    }
    return {};
}

// A wrapped line never begins with the unit of the number that ended the line before: "97 %", "1 200 kr", "4 §".
QString KeepNumbersWithTheirUnits(QString text)
{
    // The space becomes a no-break space. The word boundary keeps longer words out: "5 kr" is
    // joined, "5 kronor" is not.
    static const QRegularExpression numberAndUnit(QStringLiteral("(\\d) (%|kr\\b|tkr\\b|Mkr\\b|§)"));
    return text.replace(numberAndUnit, QStringLiteral("\\1\u00A0\\2"));
}

} // namespace

CPMessageBox::CPMessageBox(MessageRequest request, QWidget* parent) : CPDialog2(parent), request(std::move(request)) {}

MessageAnswer CPMessageBox::Ask()
{
    const int button = DoModal();
    // Without a check box there is no item to read, and the caller gets back the state it passed
    // in. The state is read however the box was closed.
    const auto* option = GetItem<CPCheckButton>(Option);
    return {button, option ? option->IsChecked() : request.checked};
}

int CPMessageBox::GetHelpId() const
{
    // 0 means no help and must stay 0; an id of 5 gives 0x20005.
    return request.helpId == 0 ? 0 : request.helpId + helpContextBase;
}

void CPMessageBox::Build()
{
    using namespace ui;
    SetTemplate(TemplateOf(request.checkBox), request.caption.value_or(ApplicationTitle()));
    const Row message{IconOf(request.icon), Stretch(Column{Stretch(MessageText()), CheckBox()})};
    message.layout->setSpacing(iconGap);
    message.layout->setContentsMargins(messageMargins);
    SetLayout(Column{message, ButtonRow()});
}

// A message may quote a name from someone else's file, so it never holds links.
ui::Item CPMessageBox::MessageText() const
{
    const bool formatted = request.markup && HasMarkup(request.text);
    const QString text = KeepNumbersWithTheirUnits(request.text);
    QLabel* label = formatted ? new CPText(text, MarkupOption::NoActions | MarkupOption::NoPrefix) : new QLabel;
    if (!formatted) {
        // QLabel would otherwise guess the format, and a text that looks like HTML could lose its
        // tags. Carriage returns go because the line feed alone breaks the line.
        label->setTextFormat(Qt::PlainText);
        label->setText(QString(text).remove(u'\r'));
    }
    // The width hint is read before wrapping is turned on here. A hint of 100 gives 260, 300 gives
    // 301 and 700 gives 480, beyond which the text wraps.
    label->setMinimumWidth(qBound(narrowestText, label->sizeHint().width() + 1, widestText));
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return ui::Item(label, Message);
}

ui::Item CPMessageBox::CheckBox() const
{
    if (request.checkBox == MessageRequest::CheckBox::None)
        return {};
    const auto option =
        ui::Check(Option, request.checkText.isEmpty() ? QStringView(u"&Visa inte detta meddelande igen.") : request.checkText);
    option.Get().SetCheck(request.checked);
    return option;
}

ui::Item CPMessageBox::ButtonRow()
{
    QList<ui::Item> buttons;
    for (int number = 1; number <= request.captions.size(); ++number) {
        const auto make = number == request.defaultButton ? ui::Default : ui::Button;
        // The number is captured by value, since the loop variable is gone when the button is
        // pressed.
        buttons << make(FirstButton + number - 1, request.captions[number - 1], [this, number] { EndDialog(number); });
    }
    if (request.helpId != 0)
        buttons << ui::Help();
    return ui::Buttons(buttons);
}

void CPMessageBox::OnInitDialog()
{
    GotoCtrl(FirstButton + request.defaultButton - 1);
}

// With buttons but no cancel button, the user has to choose one, so the box only beeps and stays
// open.
void CPMessageBox::OnCancel()
{
    // A box without buttons must still be possible to leave.
    if (request.cancelButton == NoCancelButton && !request.captions.isEmpty())
        Beep();
    else
        EndDialog(request.CancelAnswer());
}

// As in any message box, the marked letter of a button presses it without Alt, since nothing in the box takes typing.
// Where two controls share a letter, it moves the focus between them instead.
void CPMessageBox::keyPressEvent(QKeyEvent* event)
{
    QList<QAbstractButton*> marked;
    // Shift and the keypad flag are let through, but Ctrl or Alt leaves the list empty and the key
    // goes to the base class. The mnemonic of "&Ja" is Alt+J, so the plain key is compared with
    // Alt added.
    if (!(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)))
        for (QAbstractButton* button : findChildren<QAbstractButton*>())
            if (button->isVisible() && button->isEnabled() && button->window() == this &&
                QKeySequence::mnemonic(button->text()) == QKeySequence(Qt::ALT | Qt::Key(event->key())))
                marked << button;
    if (marked.size() == 1) {
        // The focus moves first, because the click may end the box.
        marked.front()->setFocus(Qt::ShortcutFocusReason);
        marked.front()->click();
    } else if (!marked.isEmpty()) {
        // The search starts from the focused button and wraps round: with two marked, the second
        // leads to index (1 + 1) % 2 = 0. Focus outside the list leads to the first.
        const auto next = std::ranges::find(marked, focusWidget());
        marked[next == marked.end() ? 0 : (next - marked.begin() + 1) % marked.size()]->setFocus(Qt::ShortcutFocusReason);
    } else
        CPDialog2::keyPressEvent(event);
}

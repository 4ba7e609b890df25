/*
 * Turns the various box functions into a MessageRequest and sends it through ShowMessage, the one
 * place that chooses between the installed prompter and the cancel answer. Free-caption boxes
 * return the button's number, while standard boxes translate it into a BoxAnswer through a table.
 * Notices and quiet questions first look at the collecting flag and may end up in a shared text
 * without reaching ShowMessage. The prompter, the automation mode, the collected text and the
 * innermost UnshownMessages are state shared by the whole program.
 */
#include "Util/Platform/Prompt.h"

#include "Util/Platform/Version.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr int maxButtons = 6;

Prompter* installedPrompter = nullptr;
bool automationMode = false;
bool collecting = false;
QString collected;
UnshownMessages* unshown = nullptr;

Prompter* ActivePrompter()
{
    return automationMode ? nullptr : installedPrompter;
}

// An empty caption ends the list.
QStringList SplitCaptions(QStringView captions)
{
    QStringList list;
    for (const QStringView caption : captions.split(u';')) {
        // Captions after the sixth are dropped. "&Ja;;&Nej" gives only "&Ja", and an empty text
        // gives no captions at all.
        if (caption.isEmpty() || list.size() == maxButtons)
            break;
        list << caption.toString();
    }
    return list;
}

int IconBox(BoxIcon icon, QStringView text, QStringView captions, int defaultButton, int cancelButton, int helpId)
{
    // Only null captions cause the split; empty but non-null ones leave the text whole, even with
    // a '|' in it. "Spara?|&Ja;&Nej" becomes the text "Spara?" with two buttons. Anything after a
    // second '|' is lost, and without a '|' the list of captions is empty.
    if (captions.isNull()) {
        const auto parts = text.split(u'|');
        text = parts.value(0);
        captions = parts.value(1);
    }
    return PMessageBox(text, captions, icon, defaultButton, cancelButton, helpId);
}

BoxIcon IconForCaptions(QStringView captions)
{
    return SplitCaptions(captions).size() > 1 ? BoxIcon::Question : BoxIcon::Warning;
}

// What a standard box consists of. The answers stand in the order of the captions, so button n
// gives answers[n - 1]; cancelButton is likewise counted from 1. The two must be changed together.
struct ButtonSet {
    QStringView captions;
    std::vector<BoxAnswer> answers;
    int cancelButton;
    // The answer given at once when the question is collected instead of asked. It can differ from
    // the cancel answer: YesNoCancel gives No here, but Cancel when there is no prompter.
    BoxAnswer whileCollecting;
};

ButtonSet ButtonSetOf(BoxButtons buttons)
{
    using enum BoxAnswer;
    switch (buttons) {
    case BoxButtons::Ok: break;
    case BoxButtons::OkCancel: return {u"OK;Avbryt", {Ok, Cancel}, 2, Ok};
    case BoxButtons::AbortRetryIgnore: return {u"&Avbryt;&Försök igen;&Ignorera", {Abort, Retry, Ignore}, 1, Retry};
    case BoxButtons::YesNoCancel: return {u"&Ja;&Nej;Avbryt", {Yes, No, Cancel}, 3, No};
    case BoxButtons::YesNo: return {u"&Ja;&Nej", {Yes, No}, 2, No};
    case BoxButtons::RetryCancel: return {u"&Försök igen;Avbryt", {Retry, Cancel}, 2, Retry};
    }
    // Reached for Ok, and also keeps a value outside the enumeration from leaving the function
    // without a result.
    return {u"OK", {Ok}, 1, Ok};
}

BoxAnswer StandardBox(QStringView text, BoxButtons buttons, BoxIcon icon, int defaultButton, int helpId)
{
    const ButtonSet set = ButtonSetOf(buttons);
    const int button = ShowMessage({.text = text.toString(),
                                    .captions = SplitCaptions(set.captions),
                                    .icon = icon,
                                    .defaultButton = defaultButton,
                                    .cancelButton = set.cancelButton,
                                    .helpId = helpId})
                           .button;
    // A number outside the set, such as 0, is taken as the cancel button, which keeps the index
    // within the answers. For YesNo, button 1 gives Yes, while 2 and 0 both give No.
    const bool known = button >= 1 && button <= std::ssize(set.answers);
    return set.answers[(known ? button : set.cancelButton) - 1];
}

void Notice(QStringView text, BoxIcon icon, int helpId)
{
    // Comes before the test for collecting, so a collected notice is still heard where a prompter
    // is active.
    Beep();
    if (collecting)
        AddCollectedMessage(text);
    else
        StandardBox(text, BoxButtons::Ok, icon, 1, helpId);
}

} // namespace

int MessageRequest::CancelAnswer() const
{
    // With three captions and no cancel button the answer is 3. The lower limit of 1 covers an
    // empty list, so that the answer is still a valid button number.
    return cancelButton != NoCancelButton ? cancelButton : std::max(1, static_cast<int>(captions.size()));
}

Prompter* InstallPrompter(Prompter* prompter)
{
    return std::exchange(installedPrompter, prompter);
}

bool IsAutomationMode()
{
    return automationMode;
}

void SetAutomationMode(bool on)
{
    automationMode = on;
}

MessageAnswer ShowMessage(const MessageRequest& request)
{
    if (Prompter* prompter = ActivePrompter()) {
        if (request.caption)
            return prompter->ShowMessage(request);
        // The request is const, so the caption is filled in on a copy; a caption that the caller
        // has set is passed on as it is.
        MessageRequest captioned = request;
        captioned.caption = WindowCaption();
        return prompter->ShowMessage(captioned);
    }
    // A box that asks is answered by its cancel button; only those that tell say what happened.
    if (unshown && request.captions.size() <= 1)
        unshown->texts.append(request.text);
    // The check box keeps the state it came with, so an unseen box never changes the caller's
    // setting.
    return {request.CancelAnswer(), request.checked};
}

// Links itself in front of the one already active. Texts go only to the innermost object, and an
// outer one does not receive them afterwards.
UnshownMessages::UnshownMessages() : outer(std::exchange(unshown, this)) {}

UnshownMessages::~UnshownMessages()
{
    // Puts the outer object back, which is right only if the objects end in the reverse order of
    // their making, as local variables do.
    unshown = outer;
}

void Beep()
{
    if (Prompter* prompter = ActivePrompter())
        prompter->Beep();
}

void ShowHelpContext(int helpContext, int pageContext)
{
    if (Prompter* prompter = ActivePrompter())
        prompter->ShowHelp(helpContext, pageContext);
}

int PMessageBox(QStringView text, QStringView captions, BoxIcon icon, int defaultButton, int cancelButton, int helpId)
{
    // Markup is turned on here, unlike for the check boxes and the standard boxes, so text from
    // outside that contains braces may be read as markup.
    const MessageRequest request{.text = text.toString(),
                                 .captions = SplitCaptions(captions),
                                 .icon = icon,
                                 .defaultButton = defaultButton,
                                 .cancelButton = cancelButton,
                                 .helpId = helpId,
                                 .markup = true};
    return ShowMessage(request).button;
}

int PMessageBoxInfo(QStringView text, QStringView captions, int defaultButton, int cancelButton, int helpId)
{
    return IconBox(BoxIcon::Information, text, captions, defaultButton, cancelButton, helpId);
}

int PMessageBoxWarning(QStringView text, QStringView captions, int defaultButton, int cancelButton, int helpId)
{
    return IconBox(BoxIcon::Warning, text, captions, defaultButton, cancelButton, helpId);
}

int PMessageBoxQuestion(QStringView text, QStringView captions, int defaultButton, int cancelButton, int helpId)
{
    return IconBox(BoxIcon::Question, text, captions, defaultButton, cancelButton, helpId);
}

int PCheckMessageBox(bool& checked, QStringView text, QStringView checkText, QStringView captions, BoxIcon icon, int defaultButton,
                     int cancelButton, int helpId)
{
    using enum MessageRequest::CheckBox;
    const MessageAnswer answer = ShowMessage({.text = text.toString(),
                                              .captions = SplitCaptions(captions),
                                              .icon = icon,
                                              .defaultButton = defaultButton,
                                              .cancelButton = cancelButton,
                                              .helpId = helpId,
                                              .checkBox = checkText.isEmpty() ? DontShowAgain : OwnText,
                                              .checkText = checkText.toString(),
                                              .checked = checked});
    // Written back whichever button was pressed, also on cancel. The caller must look at the
    // button if a cancelled box should not count.
    checked = answer.checked;
    return answer.button;
}

int PCheckMessageBoxAuto(bool& checked, QStringView text, QStringView captions, int defaultButton, int cancelButton, int helpId)
{
    return PCheckMessageBoxOwnText(checked, text, {}, captions, defaultButton, cancelButton, helpId);
}

int PCheckMessageBoxOwnText(bool& checked, QStringView text, QStringView checkText, QStringView captions, int defaultButton,
                            int cancelButton, int helpId)
{
    return PCheckMessageBox(checked, text, checkText, captions, IconForCaptions(captions), defaultButton, cancelButton, helpId);
}

void WarningBox(QStringView text)
{
    WarningBoxHelp(text, 0);
}

void WarningBoxHelp(QStringView text, int helpId)
{
    Notice(text, BoxIcon::Warning, helpId);
}

void InfoBox(QStringView text)
{
    InfoBoxHelp(text, 0);
}

void InfoBoxHelp(QStringView text, int helpId)
{
    Notice(text, BoxIcon::Information, helpId);
}

BoxAnswer QuestionBox(QStringView text, BoxButtons buttons, BoxIcon icon, int defaultButton)
{
    // None is replaced by the question icon, so a box without an icon cannot be had this way.
    return StandardBox(text, buttons, icon == BoxIcon::None ? BoxIcon::Question : icon, defaultButton, 0);
}

BoxAnswer WarningQuestionBox(QStringView text, BoxButtons buttons, int defaultButton)
{
    return QuestionBox(text, buttons, BoxIcon::Warning, defaultButton);
}

BoxAnswer QuestionBoxQuiet(BoxButtons buttons, QStringView text, int defaultButton)
{
    if (!collecting)
        return QuestionBox(text, buttons, BoxIcon::Question, defaultButton);
    AddCollectedMessage(text);
    return ButtonSetOf(buttons).whileCollecting;
}

void BeginMessageCollection()
{
    // Starting again discards what was gathered before; collections do not nest.
    collected.clear();
    collecting = true;
}

void AddCollectedMessage(QStringView text)
{
    // Does not look at the collecting flag, so a direct call adds its text at any time. Text added
    // before a collection begins is cleared by that beginning.
    collected.append(text).append(u'\n');
}

QString EndMessageCollection()
{
    return GetCollectedMessages(Collection::End);
}

QString GetCollectedMessages(Collection afterwards)
{
    // Ending only stops the gathering. The text remains and can be fetched again until the next
    // collection begins or it is cleared.
    if (afterwards == Collection::End)
        collecting = false;
    return collected;
}

void ClearMessageCollection()
{
    collected.clear();
    collecting = false;
}

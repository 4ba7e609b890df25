#pragma once

// Message boxes without widgets. Each goes through the installed Prompter: real boxes in the program, scripted answers in tests.
// Without one, and in automation mode, nothing is shown and a box takes its cancel answer.

#include <QString>
#include <QStringList>

#include <optional>

enum class BoxIcon { None, Error, Question, Warning, Information };

// As the cancel button: Esc and the close button do not end the box.
constexpr int NoCancelButton = -1;

// What a Prompter is asked to show.
struct MessageRequest {
    enum class CheckBox { None, DontShowAgain, OwnText };

    QString text;
    QStringList captions; // '&' marks a mnemonic; buttons are numbered from 1
    BoxIcon icon = BoxIcon::None;
    int defaultButton = 1;
    int cancelButton = NoCancelButton; // need not be a shown button
    int helpId = 0;                    // 0: no Help button
    bool markup = false;               // whether the text may hold markup, such as "{b:bold}"
    CheckBox checkBox = CheckBox::None;
    QString checkText; // for CheckBox::OwnText
    bool checked = false;
    std::optional<QString> caption; // set when shown: the window caption of the module that shows the box

    // The answer when nobody is there: the cancel button or, for a box without one, the last button.
    int CancelAnswer() const;
};

struct MessageAnswer {
    int button = 1;
    bool checked = false;
};

// Shows boxes to the user.
class Prompter {
public:
    virtual ~Prompter() = default;
    virtual MessageAnswer ShowMessage(const MessageRequest& request) = 0;
    virtual void Beep() {}
    // The page context, where not 0, is that of the page or window that the context belongs to.
    virtual void ShowHelp(int /*helpContext*/, int /*pageContext*/) {}
};

// Answers the one installed before. Not owned; null removes it.
Prompter* InstallPrompter(Prompter* prompter);

// On while the program runs for another program, without windows.
bool IsAutomationMode();
void SetAutomationMode(bool on);

// While one lives, the texts of the boxes that nobody sees (a hidden run takes their cancel answer) and that only tell, with one
// button, are kept, so that the program can answer its caller with what the user would have been told.
class UnshownMessages {
public:
    UnshownMessages();
    ~UnshownMessages();
    UnshownMessages(const UnshownMessages&) = delete;
    UnshownMessages& operator=(const UnshownMessages&) = delete;

    const QStringList& Texts() const { return texts; }

private:
    friend MessageAnswer ShowMessage(const MessageRequest& request);
    UnshownMessages* outer;
    QStringList texts;
};

MessageAnswer ShowMessage(const MessageRequest& request);
void Beep();
// The help of a part of a page, such as one document of a report, is the page's where the part has none of its own.
void ShowHelpContext(int helpContext, int pageContext = 0);

// Boxes with free captions, such as u"&Ja;&Nej;Avbryt". They answer the number of the pressed button, from 1.

int PMessageBox(QStringView text, QStringView captions = u"OK", BoxIcon icon = BoxIcon::None, int defaultButton = 1,
                int cancelButton = NoCancelButton, int helpId = 0);

// With null captions ({}), the text is "message|captions".
int PMessageBoxInfo(QStringView text, QStringView captions = u"OK", int defaultButton = 1, int cancelButton = NoCancelButton,
                    int helpId = 0);
int PMessageBoxWarning(QStringView text, QStringView captions = u"OK", int defaultButton = 1, int cancelButton = NoCancelButton,
                       int helpId = 0);
int PMessageBoxQuestion(QStringView text, QStringView captions, int defaultButton = 1, int cancelButton = NoCancelButton, int helpId = 0);

// With a check box whose state goes in and out through `checked`. An empty check text gives the box "don't show this again".
int PCheckMessageBox(bool& checked, QStringView text, QStringView checkText, QStringView captions, BoxIcon icon, int defaultButton = 1,
                     int cancelButton = NoCancelButton, int helpId = 0);
// These two take the warning icon for one caption, else the question icon.
int PCheckMessageBoxAuto(bool& checked, QStringView text, QStringView captions = u"OK", int defaultButton = 1,
                         int cancelButton = NoCancelButton, int helpId = 0);
int PCheckMessageBoxOwnText(bool& checked, QStringView text, QStringView checkText, QStringView captions, int defaultButton = 1,
                            int cancelButton = NoCancelButton, int helpId = 0);

// Plain boxes with standard buttons.

enum class BoxButtons { Ok, OkCancel, AbortRetryIgnore, YesNoCancel, YesNo, RetryCancel };
enum class BoxAnswer { Ok = 1, Cancel, Abort, Retry, Ignore, Yes, No };

void WarningBox(QStringView text);
void WarningBoxHelp(QStringView text, int helpId);
void InfoBox(QStringView text);
void InfoBoxHelp(QStringView text, int helpId);

BoxAnswer QuestionBox(QStringView text, BoxButtons buttons = BoxButtons::YesNo, BoxIcon icon = BoxIcon::Question, int defaultButton = 1);
BoxAnswer WarningQuestionBox(QStringView text, BoxButtons buttons = BoxButtons::YesNo, int defaultButton = 1);
// While messages are collected, it adds its text and answers Retry, No or Ok at once.
BoxAnswer QuestionBoxQuiet(BoxButtons buttons, QStringView text, int defaultButton = 1);

// While messages are collected, warnings and information are gathered, each followed by a line feed, instead of shown.

enum class Collection { Continue, End };

void BeginMessageCollection();
void AddCollectedMessage(QStringView text);
QString EndMessageCollection();
QString GetCollectedMessages(Collection afterwards = Collection::Continue);
void ClearMessageCollection();

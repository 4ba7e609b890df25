/*
 * Plays the user by installing itself as prompter, file chooser, progress display and URL opener
 * while it lives. A test queues answers and picks first; the code under test then calls
 * ShowMessage, Choose and OpenProgress, which record the request and take from the front of the
 * queues. The progress windows write their texts and count back into the same object, so they must
 * not outlive it.
 */
#include "support/ScriptedUser.h"

#include "Util/Platform/Desktop.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {
// Set by the constructor and cleared by the destructor, so one instance at a time is meant to
// live.
ScriptedUser* currentUser = nullptr;
}

// Its open count lets ShowMessage tell which boxes came over a progress window.
class ScriptedUser::Window : public ProgressWindow {
public:
    Window(ScriptedUser& user, QString text) : user(user), text(std::move(text)) { ++user.openProgressWindows; }
    ~Window() override { --user.openProgressWindows; }
    Q_DISABLE_COPY_MOVE(Window)

    void SetText(const QString& newText) override { user.progressTexts << (text = newText); }
    void HideCancelButton() override { cancellable = false; }

    bool Pump() override
    {
        if (user.pumpedTexts.isEmpty() || user.pumpedTexts.back() != text)
            user.pumpedTexts << text;
        // The count is read before it is lowered: after CancelProgressAfter(2) the first two pumps
        // go on and the third cancels. It belongs to the user, so windows share it, and a window
        // without a cancel button neither uses it up nor is cancelled.
        if (cancellable && user.pumpsLeft && (*user.pumpsLeft)-- <= 0)
            cancelled = true;
        return !cancelled;
    }

private:
    ScriptedUser& user;
    QString text;
    bool cancellable = true;
    bool cancelled = false;
};

ScriptedUser::ScriptedUser()
{
    currentUser = this;
    InstallPrompter(this);
    InstallFileChooser(this);
    InstallProgressDisplay(this);
    // Reads desktopOpens at each call, so a test can change the outcome midway.
    SetUrlOpener([this](const QUrl& url) {
        opened << url;
        return desktopOpens;
    });
}

ScriptedUser::~ScriptedUser()
{
    currentUser = nullptr;
    InstallPrompter(nullptr);
    InstallFileChooser(nullptr);
    InstallProgressDisplay(nullptr);
    SetUrlOpener({});
}

ScriptedUser& ScriptedUser::Answer(int button, std::optional<bool> checked)
{
    // Without a given state, the check box keeps the one in the request.
    answers.emplace_back([=](const MessageRequest& request) { return MessageAnswer{button, checked.value_or(request.checked)}; });
    return *this;
}

ScriptedUser& ScriptedUser::Answer(QStringView caption, std::optional<bool> checked)
{
    answers.emplace_back([caption = caption.toString().remove(u'&'), checked](const MessageRequest& request) {
        // Captions are compared without '&': "Nej" among "&Ja" and "&Nej" has index 1 and gives
        // button 2. A caption not found has index -1 and gives 0, which fails the test and cancels
        // the box.
        const int button = static_cast<int>(QStringList(request.captions).replaceInStrings(u"&", u"").indexOf(caption)) + 1;
        EXPECT_GT(button, 0) << "No button \"" << caption << "\" in the box: " << request.text;
        return MessageAnswer{button > 0 ? button : request.CancelAnswer(), checked.value_or(request.checked)};
    });
    return *this;
}

ScriptedUser& ScriptedUser::AnswerWith(std::function<int(const MessageRequest&)> answer)
{
    answers.emplace_back([answer = std::move(answer)](const MessageRequest& request) {
        return MessageAnswer{answer(request), request.checked};
    });
    return *this;
}

ScriptedUser& ScriptedUser::AlwaysAnswer(QStringView textStart, QStringView caption)
{
    // Kept apart from the queue, since a standing answer is never used up.
    standingAnswers.emplace_back(textStart.toString(), caption.toString().remove(u'&'));
    return *this;
}

ScriptedUser& ScriptedUser::Pick(QStringView path)
{
    return PickMany({path.toString()});
}

ScriptedUser& ScriptedUser::PickMany(const QStringList& paths)
{
    picks.push_back(paths);
    return *this;
}

QStringList ScriptedUser::Texts() const
{
    QStringList texts;
    for (const MessageRequest& box : boxes)
        texts << box.text;
    return texts;
}

QString ScriptedUser::LastText() const
{
    return boxes.empty() ? QString() : boxes.back().text;
}

MessageAnswer ScriptedUser::ShowMessage(const MessageRequest& request)
{
    boxes.push_back(request);
    if (openProgressWindows > 0)
        textsOverProgress << request.text;
    // The first standing answer that matches wins, and the queued answers stay for later boxes.
    for (const auto& [textStart, caption] : standingAnswers)
        if (request.text.startsWith(textStart)) {
            const int button = static_cast<int>(QStringList(request.captions).replaceInStrings(u"&", u"").indexOf(caption)) + 1;
            EXPECT_GT(button, 0) << "No button \"" << caption << "\" in the box: " << request.text;
            return {button > 0 ? button : request.CancelAnswer(), request.checked};
        }
    // Counted, so that a test can check that no box came unplanned.
    if (answers.empty()) {
        ++unexpectedBoxes;
        return {request.CancelAnswer(), request.checked};
    }
    const MessageAnswer answer = answers.front()(request);
    answers.pop_front();
    return answer;
}

QStringList ScriptedUser::Choose(const FileRequest& request)
{
    fileRequests.push_back(request);
    // An empty list stands for a cancelled choice.
    if (picks.empty())
        return {};
    const QStringList paths = picks.front();
    picks.pop_front();
    return paths;
}

std::unique_ptr<ProgressWindow> ScriptedUser::OpenProgress(const ProgressRequest& request)
{
    progressTexts << request.text;
    progressCaptions << request.caption.value_or(QStringLiteral("(ingen)"));
    return std::make_unique<Window>(*this, request.text);
}

// Needs a living ScriptedUser, as the pointer is null otherwise.
ScriptedUser& User()
{
    return *currentUser;
}

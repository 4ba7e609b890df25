#pragma once

// Stands in for the user and the desktop. Each test has a fresh one installed, reached through User():
//
//     User().Answer(u"Nej");
//     DeleteAppendix();
//     EXPECT_EQ(User().Texts(), QStringList{"Vill du ta bort bilagan?"});
//
// What has no scripted answer is cancelled, and recorded like the rest.

#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"

#include <QUrl>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class ScriptedUser : public Prompter, public FileChooser, public ProgressDisplay {
public:
    ScriptedUser();
    ~ScriptedUser() override;
    Q_DISABLE_COPY_MOVE(ScriptedUser)

    // Each call answers one coming box, in order; also a box with a single button takes one.
    // By the button's number from 1, or by its caption without '&'. The check box is left as it is unless a state is given.
    ScriptedUser& Answer(int button, std::optional<bool> checked = {});
    ScriptedUser& Answer(QStringView caption, std::optional<bool> checked = {});
    // By the button's number that the function gives, which may look at the windows as the box comes.
    ScriptedUser& AnswerWith(std::function<int(const MessageRequest&)> answer);
    // Answers every box whose text starts so with the button of this caption, whenever it comes, before the answers in order.
    ScriptedUser& AlwaysAnswer(QStringView textStart, QStringView caption);
    // Answers one coming choice of a file or folder.
    ScriptedUser& Pick(QStringView path);
    ScriptedUser& PickMany(const QStringList& paths);
    // Lets work ask this many times whether it may go on, and cancels from then on.
    void CancelProgressAfter(int pumps) { pumpsLeft = pumps; }

    QStringList Texts() const;
    // Empty when there was no box.
    QString LastText() const;

    std::vector<MessageRequest> boxes;
    std::vector<FileRequest> fileRequests;
    QStringList progressTexts;
    QStringList pumpedTexts; // the window's text at each pump, once for a run of pumps under the same text
    QStringList progressCaptions;
    int openProgressWindows = 0;
    QStringList textsOverProgress; // boxes shown while a progress window was open
    QList<QUrl> opened;            // documents and addresses
    std::vector<int> helpContexts, pageContexts;
    int unexpectedBoxes = 0;
    int beeps = 0;
    bool waitCursorShown = false;
    bool desktopOpens = true;

    MessageAnswer ShowMessage(const MessageRequest& request) override;
    void Beep() override { ++beeps; }
    void ShowHelp(int helpContext, int pageContext) override
    {
        helpContexts.push_back(helpContext);
        pageContexts.push_back(pageContext);
    }
    QStringList Choose(const FileRequest& request) override;
    std::unique_ptr<ProgressWindow> OpenProgress(const ProgressRequest& request) override;
    void ShowWaitCursor(bool shown) override { waitCursorShown = shown; }

private:
    class Window;

    std::deque<std::function<MessageAnswer(const MessageRequest&)>> answers;
    std::deque<QStringList> picks;
    std::vector<std::pair<QString, QString>> standingAnswers;
    std::optional<int> pumpsLeft;
};

ScriptedUser& User();

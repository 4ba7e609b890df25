// The second half of the year's work in the walkthrough: the closing transactions, the closing check, a backup that is restored, and
// next year's closing carried over from this one. Each stage works the main window through its commands, pages and dialogs.
#pragma once

#include <QString>

#include <functional>
#include <map>

class CMainFrame;
class CPDialog;
class QWidget;

// What the stages need of the walkthrough: its window, its log, its pictures and the answers that it gives.
class WalkUser {
public:
    virtual ~WalkUser() = default;
    virtual CMainFrame& Window() const = 0;
    virtual void Note(const QString& text) = 0;
    virtual void Stop(const QString& why) = 0;
    virtual bool Going() const = 0;
    virtual void Picture(QWidget& widget, const QString& name) = 0;
    virtual const QString& OutDir() const = 0;
    // The path that the next file choice answers: a file to save or to open.
    virtual void AnswerNextFile(const QString& path) = 0;
    // The caption that the next question whose text holds the words takes in place of its default; no words end the wait for it.
    virtual void AnswerQuestion(const QString& words, const QString& caption) = 0;
};

// The user's hands: a mouse click, on the mark of a radio button or check box; a key for each character; and the same over what the
// field held.
void ClickLikeUser(QWidget* widget);
void TypeKeys(QWidget* field, const QString& text);
void TypeOver(QWidget* field, const QString& text);

// As a click on the node of the navigation tree reaches the page, and as the menu runs a command; false where the walk cannot go on.
bool OpenPage(WalkUser& user, int pageId, const QString& name);
bool RunCommand(WalkUser& user, int command, const QString& name);

// What the walk keeps of this year's closing for the next year's stage to compare.
struct YearEndFacts {
    QString closingFolder;
    // This year's closing balance of each balance account, with the closing transactions.
    std::map<int, double> closingBalances;
    // This year's balance of each result account, with the closing transactions: next year's income statement's last year.
    std::map<int, double> resultBalances;
    int appendices = 0;
};

// The dialogs that the stages of one start open, by template id: their picture's name and what the user does.
using YearEndStep = std::pair<QString, std::function<void(CPDialog&)>>;
std::map<int, YearEndStep> YearEndDialogs(WalkUser& user);
// With the name of the client's file for next year, the guide imports it from the SIE folder; without, the chart is entered by hand.
std::map<int, YearEndStep> NextYearDialogs(WalkUser& user, const QString& sieFileName);
// The proposal of a closing transaction comes once for each difference that is booked, the new account once for each account that a
// proposal lacks, and the new appendix once for each main appendix that takes forms.
bool MayComeAgain(int templateId);

// After the printouts: the appendices, the year's result as a closing transaction, and the closing check.
bool BookAndCheck(WalkUser& user, YearEndFacts& facts);
// In the reopened closing: the backup, the closing removed, the backup restored and compared with what was backed up.
bool BackupAndRestore(WalkUser& user, const YearEndFacts& facts);
// In the closing that the guide carried over: last year's balances, which are this year's closing ones, and the appendices of the
// year before; with the file that the guide imported, this year's balances as the file gives them.
bool CheckNextYear(WalkUser& user, const YearEndFacts& facts, const QString& sieFile);

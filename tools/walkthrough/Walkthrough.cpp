// The program behind scripts/walkthrough: takes the real main window from a fresh home folder and a SIE file to an open closing, by
// keys and clicks as a new user would, and leaves pictures, the messages and the printouts in a folder. See docs/walkthrough.md.

#include "AppendixForms.h"
#include "Util/PUtil/controls/AbortDlg.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PDialog.h"
#include "Util/PUtil/controls/PageWindow.h"
#include "Util/PUtil/controls/UserInterface.h"
#include "Util/PUtil/files/SieFields.h"
#include "Util/PUtil/files/SieFile.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Prompt.h"
#include "YearEnd.h"
#include "app/base/CommandIds.h"
#include "app/base/PageIds.h"
#include "app/base/views/DialogView.h"
#include "app/main/MainFrame.h"
#include "app/main/VallkorApp.h"
#include "app/main/VallkorNavigateDlg.h"
#include "closing/model/Books.h"
#include "closing/store/BokfData.h"
#include "closing/ui/checks/CheckDeklDlg.h"
#include "closing/ui/start/StartGuideBolag.h"
#include "closing/ui/start/WelcomeDlg.h"
#include "print/reports/AppendixPrint.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/ReportDoc.h"
#include "report/annual/model/ReportRub.h"
#include "report/statements/print/StatementPrinter.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace {

enum ExitCode { Passed = 0, Usage = 1, Refused = 2, Failed = 3 };

// Long enough for a slow machine, short enough that a dialog nobody answers ends the run.
constexpr int stageTimeoutMs = 60'000;
constexpr int pollMs = 20;
// How long the main window may stand without a closing after the last dialog before the run counts as refused.
constexpr int guideEndMs = 1000;
// What a page is given to draw itself after it has been chosen.
constexpr int pageSettleMs = 50;

constexpr int progressTemplate = 107;
// The button "Skapa" of the standard documents.
constexpr int createDocumentsButton = 9710;
// The new-closing guide's first step, with the fiscal year's start and end.
constexpr int basicDataPage = 121, yearStartField = 1959, yearEndField = 1968;

// The user's signature, typed into the welcome dialog.
constexpr QStringView signature = u"WT";

// What the walkthrough reads from the head of the SIE file: what the user would see in it.
struct SieHead {
    QString orgNumber;
    QString companyName;
    QString companyType;
    QString start;
    QString end;
};

QString SieDate(const QString& digits)
{
    return digits.size() == 8 ? QString("%1-%2-%3").arg(digits.left(4), digits.mid(4, 2), digits.right(2)) : QString();
}

// The file is the user's, not ours to judge: only the labels that a person would look for, read as the program reads the file (code
// page 437, UTF-8 recognised, or Windows-1252 where its letters say so, as the user answers the program's question).
SieHead ReadSieHead(const QString& path)
{
    SieHead head;
    CSieFile probe(SieEncoding::Oem);
    if (!probe.OpenForRead(path))
        return head;
    const bool ansi = probe.LooksLikeWindows1252();
    probe.Abort();
    CSieFile file(ansi ? SieEncoding::AnsiUnderOemMark : SieEncoding::Oem);
    if (!file.OpenForRead(path))
        return head;
    for (QString line; file.ReadLine(line);) {
        const QString label = SieGetField(line, 0).toUpper();
        if (label == "#ORGNR")
            head.orgNumber = SieGetField(line, 1);
        else if (label == "#FTYP")
            head.companyType = SieGetField(line, 1).toUpper();
        else if (label == "#RAR" && SieGetField(line, 1) == "0") {
            head.start = SieDate(SieGetField(line, 2));
            head.end = SieDate(SieGetField(line, 3));
        } else if (label == "#FNAMN")
            head.companyName = SieGetField(line, 1);
    }
    file.Abort();
    return head;
}

// The row of the company-type list that the SIE company type stands for; the rows follow the company register's texts.
int CompanyTypeRow(const QString& sieType)
{
    static const std::map<QString, int> rows = {{"AB", 1}, {"EK", 1}, {"BAB", 1}, {"BRF", 1}, {"I", 2},
                                                {"S", 2},  {"HB", 3}, {"KB", 3},  {"E", 4},   {"EF", 4}};
    const auto found = rows.find(sieType);
    return found == rows.end() ? 1 : found->second;
}

QString IconName(BoxIcon icon)
{
    switch (icon) {
    case BoxIcon::Error: return "Fel";
    case BoxIcon::Warning: return "Varning";
    case BoxIcon::Question: return "Fråga";
    case BoxIcon::Information: return "Information";
    case BoxIcon::None: break;
    }
    return "Meddelande";
}

class Walkthrough : public Prompter, public FileChooser, public WalkUser {
public:
    Walkthrough(QString sieFile, QString outDir, QString ruleSet, QString nextYearFile, QString thirdYearFile)
        : sieFile(std::move(sieFile)), out(std::move(outDir)), ruleSet(std::move(ruleSet)), nextYearFile(std::move(nextYearFile)),
          thirdYearFile(std::move(thirdYearFile)), head(ReadSieHead(this->sieFile))
    {
        QDir(out).mkpath("screens");
        log.setFileName(out + "/messages.txt");
        log.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
        QObject::connect(&poll, &QTimer::timeout, [this] { Poll(); });
        poll.start(pollMs);
    }

    int Run();

    // The user's answer to each box: the choice that goes on. Outside the guide the program offers it as the default; in the guide,
    // whose import may ask whether to go on with a file that the program doubts, the user always goes on.
    MessageAnswer ShowMessage(const MessageRequest& request) override
    {
        int answer = !failure.isEmpty() ? LeavingAnswer(request) : inGuide ? GoingOnAnswer(request) : request.defaultButton;
        if (const int chosen = ChosenAnswer(request); chosen > 0 && failure.isEmpty())
            answer = chosen;
        Write(QString("[%1] %2\n    -> %3\n")
                  .arg(IconName(request.icon), QString(request.text).replace("\r\n", "\n").replace("\n", "\n    "),
                       QString(request.captions.value(answer - 1)).remove(u'&')));
        if (request.icon == BoxIcon::Warning || request.icon == BoxIcon::Error)
            ++warnings;
        return {answer, request.checked};
    }

    // Once the walk cannot go on, the user leaves: yes to the question whether to stop, and otherwise the cancel answer.
    static int LeavingAnswer(const MessageRequest& request)
    {
        const int yes = static_cast<int>(request.captions.indexOf(QRegularExpression("^&?Ja$"))) + 1;
        return request.text.contains(u"avbryta") && yes > 0 ? yes : request.CancelAnswer();
    }

    // The default, unless it stops: then, of a question whether to stop, its no, and otherwise the answer that says to go on. The
    // captions are read, not the text, since the program words its doubts about a file in many ways.
    static int GoingOnAnswer(const MessageRequest& request)
    {
        using Pattern = QRegularExpression;
        static const Pattern stop("^(avbryt|nej|stopp|stoppa|sluta|tillbaka|gå tillbaka)\\b", Pattern::CaseInsensitiveOption);
        static const Pattern no("^nej$", Pattern::CaseInsensitiveOption);
        // A question whether to stop ends with it.
        static const Pattern stopQuestion("(avbryt|stoppa|sluta)[^.!?]*\\?\\s*$", Pattern::CaseInsensitiveOption);
        const auto caption = [&request](int answer) { return QString(request.captions.value(answer - 1)).remove(u'&').trimmed(); };
        const auto find = [&](const std::function<bool(const QString&)>& wanted) {
            for (int answer = 1; answer <= request.captions.size(); ++answer)
                if (wanted(caption(answer)))
                    return answer;
            return 0;
        };
        if (stopQuestion.match(request.text).hasMatch())
            if (const int answer = find([](const QString& text) { return no.match(text).hasMatch(); }))
                return answer;
        if (!stop.match(caption(request.defaultButton)).hasMatch())
            return request.defaultButton;
        const int answer = find([](const QString& text) { return !stop.match(text).hasMatch(); });
        return answer > 0 ? answer : request.defaultButton;
    }

    QStringList Choose(const FileRequest& request) override
    {
        QString answer = request.kind == FileRequest::Kind::Save ? std::exchange(nextSavePath, {}) : QString();
        if (answer.isEmpty() && (request.kind == FileRequest::Kind::Save || request.kind == FileRequest::Kind::Open))
            answer = std::exchange(nextFilePath, {});
        // A folder takes the name that the program proposes.
        if (answer.endsWith(u'/'))
            answer += request.fileName.contains(u'.') || request.defaultExtension.isEmpty()
                          ? request.fileName
                          : request.fileName + "." + request.defaultExtension;
        Write(QString("[Filval] %1\n    -> %2\n").arg(request.title, answer.isEmpty() ? "Avbryt" : QDir(out).relativeFilePath(answer)));
        return answer.isEmpty() ? QStringList() : QStringList{answer};
    }

    // The stages of YearEnd.cpp.
    CMainFrame& Window() const override { return Frame(); }
    void Note(const QString& text) override { Write(text); }
    void Stop(const QString& why) override { Fail(why); }
    bool Going() const override { return failure.isEmpty(); }
    void Picture(QWidget& widget, const QString& name) override { Screen(widget, name); }
    const QString& OutDir() const override { return stageOut.isEmpty() ? out : stageOut; }
    void AnswerNextFile(const QString& path) override { nextFilePath = path; }
    void AnswerQuestion(const QString& words, const QString& caption) override { nextAnswer = {words, caption}; }
    // The answer that the stage asked for the question, by its caption, once.
    int ChosenAnswer(const MessageRequest& request)
    {
        if (nextAnswer.first.isEmpty() || !request.text.contains(nextAnswer.first))
            return 0;
        for (int index = 0; index < request.captions.size(); ++index)
            if (QString(request.captions[index]).remove(u'&') == nextAnswer.second) {
                nextAnswer = {};
                return index + 1;
            }
        return 0;
    }

private:
    using DialogAction = std::function<void(CPDialog&)>;
    // What the user does in a dialog, and the name of its picture.
    struct Step {
        QString name;
        DialogAction act;
    };

    // One start of the program: welcome, its dialogs, the main window's work and the end.
    bool RunProgram(std::map<int, Step> dialogs, const std::function<bool()>& work);

    void Poll();
    // What the open progress windows show: their texts and how far their bars have come.
    static QString ProgressShown();
    void Act(CPDialog& dialog);
    void Write(const QString& text)
    {
        log.write(text.toUtf8());
        log.flush();
    }
    void Fail(const QString& why)
    {
        if (failure.isEmpty())
            failure = why;
        Write("[Avbrutet] " + why + "\n");
    }

    void Screen(QWidget& widget, const QString& name)
    {
        QApplication::processEvents();
        const QString path = QString("%1/screens/%2-%3.png").arg(out).arg(++screens, 2, 10, QChar('0')).arg(name);
        if (!widget.grab().save(path))
            Fail("Kan inte spara " + path);
    }

    // The user's hands.
    static void Click(QWidget* widget) { ClickLikeUser(widget); }
    static void Type(QWidget* field, const QString& text) { TypeOver(field, text); }
    void Create(CPDialog& dialog)
    {
        if (auto* create = dialog.GetItem<QAbstractButton>(createDocumentsButton); create && create->isEnabled())
            Click(create);
        else
            Fail(QString("Fönster %1 kan inte skapa").arg(dialog.GetTemplateId()));
    }
    void Next(CPDialog& dialog)
    {
        auto* next = dialog.GetItem<QAbstractButton>(IdOk);
        if (!next)
            next = dialog.GetItem<QAbstractButton>(IdEndWithOk);
        if (next && next->isEnabled())
            Click(next);
        else
            Fail(QString("Fönster %1 kan inte gå vidare").arg(dialog.GetTemplateId()));
    }

    static void AddSteps(std::map<int, Step>& steps, const std::map<int, YearEndStep>& more)
    {
        for (const auto& [id, step] : more)
            steps.emplace(id, Step{step.first, step.second});
    }

    // A company that shortened or lengthened its year names the new year in the next year's file: the user types its dates over the
    // guide's proposal of the twelve months after this year.
    void TakeYearFromFile(std::map<int, Step>& steps, const QString& file)
    {
        const SieHead head = ReadSieHead(file);
        const auto basicData = steps.find(basicDataPage);
        if (head.start.isEmpty() || head.end.isEmpty() || basicData == steps.end())
            return;
        basicData->second.act = [this, head, next = basicData->second.act](CPDialog& dialog) {
            auto* start = dialog.GetDlgItem(yearStartField)->findChild<QLineEdit*>();
            auto* end = dialog.GetDlgItem(yearEndField)->findChild<QLineEdit*>();
            if (start && end && (start->text() != head.start || end->text() != head.end)) {
                Write(QString("[Räkenskapsår] %1 - %2 enligt filen, i stället för förslaget %3 - %4\n")
                          .arg(head.start, head.end, start->text(), end->text()));
                Type(start, head.start);
                Type(end, head.end);
            }
            next(dialog);
        };
    }

    // The dialogs of the first start, by template id.
    std::map<int, Step> FirstStartDialogs();
    void Welcome(CPDialog& dialog, CWelcomeDlg::Result choice);
    void CompanyPage(CPDialog& dialog);
    void BasicDataPage(CPDialog& dialog);
    void ReportKind(CPDialog& dialog);
    void SieFilePage(CPDialog& dialog);

    // The main window's work.
    bool WalkPages();
    // The printouts, into the folder of the walk or one below it.
    bool MakeOutputs(const QString& folder = {});
    bool ReopenedClosing();
    void Quit();

    CMainFrame& Frame() const { return *app->MainFrame(); }

    QString sieFile;
    QString out;
    QString ruleSet;
    // The client's file for the year after, imported into next year's closing; without it the chart is entered by hand.
    QString nextYearFile;
    // And the year after that, carried over from next year's closing as that was from this one.
    QString thirdYearFile;
    // Where the stages of next year's closing leave their files, below the walk's folder.
    QString stageOut;
    SieHead head;
    QFile log;
    QTimer poll;
    std::unique_ptr<CVallkorApp> app;
    std::map<int, Step> dialogs;
    // The dialogs that are being worked, down to the one on top: one that opens over another leaves the other handled.
    std::set<const CPDialog*> handled;
    std::map<int, int> timesShown;
    QString nextSavePath;
    QString nextFilePath;
    std::pair<QString, QString> nextAnswer;
    YearEndFacts yearEnd;
    AppendixForms forms{*this};
    QString failure;
    QElapsedTimer stage;
    QString lastProgress;
    int screens = 0;
    int warnings = 0;
    int warningsBeforeGuide = -1;
    int warningsAtLastDialog = 0;
    bool inGuide = false;
    bool closingOpened = false;
    // The guide ended without a closing after the program had warned, and not because the walk gave up.
    bool refusedByProgram = false;
};

// Watches for each modal dialog and works it, also inside the nested loops of the program's own dialogs and boxes.
QString Walkthrough::ProgressShown()
{
    QString shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !qobject_cast<CAbortDlg*>(window))
            continue;
        for (const QLabel* label : window->findChildren<QLabel*>())
            shown += label->text() + u'\n';
        for (const QProgressBar* bar : window->findChildren<QProgressBar*>())
            shown += QString::number(bar->value()) + u'\n';
    }
    return shown;
}

void Walkthrough::Poll()
{
    // Work that shows its progress is not idle, however long it takes: the minute counts from the last change a progress window
    // showed.
    if (QString progress = ProgressShown(); progress != lastProgress) {
        lastProgress = std::move(progress);
        if (stage.isValid())
            stage.start();
    }
    if (stage.isValid() && stage.elapsed() > stageTimeoutMs) {
        stage.invalidate();
        if (QWidget* modal = ActiveModalPage())
            Screen(*modal, "timeout");
        Fail("Inget hände på en minut");
        QApplication::exit(Failed);
        if (auto* modal = QApplication::activeModalWidget())
            modal->close();
        return;
    }
    auto* dialog = dynamic_cast<CPDialog*>(ActiveModalPage());
    // Once the walk cannot go on, every window is closed as with Esc, and the run ends.
    if (dialog && !failure.isEmpty() && dialog->isVisible()) {
        dialog->reject();
        return;
    }
    if (!dialog || handled.contains(dialog) || !dialog->isVisible())
        return;
    handled.insert(dialog);
    // A page that a guide shows again is the same object: it counts anew once it has ended.
    QObject::connect(
        dialog, &QDialog::finished, &poll, [this, dialog] { handled.erase(dialog); }, Qt::SingleShotConnection);
    QTimer::singleShot(0, dialog, [this, dialog] { Act(*dialog); });
}

void Walkthrough::Act(CPDialog& dialog)
{
    const int id = dialog.GetTemplateId();
    // A progress window goes by itself; the user only watches it.
    if (id == progressTemplate)
        return;
    const auto step = dialogs.find(id);
    Screen(dialog, step == dialogs.end() ? QString("dialog-%1").arg(id) : step->second.name);
    Write(QString("[Fönster %1] %2\n").arg(id).arg(dialog.windowTitle()));
    const bool warnedSinceLastDialog = warnings > warningsAtLastDialog;
    warningsAtLastDialog = warnings;
    // The walk never goes back, so a page that comes again is one that the program sent the user back to; after a warning, because
    // it did not take what the user gave it.
    if (++timesShown[id] > 1 && !MayComeAgain(id)) {
        if (inGuide && warnedSinceLastDialog && failure.isEmpty())
            refusedByProgram = true;
        Fail(QString("Programmet visar fönster %1 igen").arg(id));
        dialog.reject();
        return;
    }
    if (step == dialogs.end()) {
        Fail(QString("Oväntat fönster %1 \"%2\"").arg(id).arg(dialog.windowTitle()));
        dialog.reject();
        return;
    }
    step->second.act(dialog);
}

void Walkthrough::Welcome(CPDialog& dialog, CWelcomeDlg::Result choice)
{
    // The SIE folder is where a new user puts the file, and where the guide looks for it.
    const QString sieFolder = Frame().GetBooks().settings.GetSieFolder(SieFolder::FromSetting);
    if (choice == CWelcomeDlg::New) {
        QDir().mkpath(sieFolder);
        const QString copy = QDir(sieFolder).filePath(QFileInfo(sieFile).fileName());
        QFile::remove(copy);
        if (!QFile::copy(sieFile, copy))
            Fail("Kan inte lägga SIE-filen i " + sieFolder);
        for (const QString& later : {nextYearFile, thirdYearFile}) {
            if (later.isEmpty())
                continue;
            const QString next = QDir(sieFolder).filePath(QFileInfo(later).fileName());
            QFile::remove(next);
            if (!QFile::copy(later, next))
                Fail("Kan inte lägga nästa års SIE-fil i " + sieFolder);
        }
    }
    auto* field = dialog.findChild<QLineEdit*>();
    // The program keeps the signature from one run to the next.
    if (choice == CWelcomeDlg::OpenLast && field && field->text() != signature)
        Fail("Välkomstfönstret visar inte signaturen från förra gången");
    Type(field, signature.toString());
    if (choice == CWelcomeDlg::New) {
        warningsBeforeGuide = warnings;
        inGuide = true;
    }
    Click(dialog.GetItem<QAbstractButton>(choice));
}

void Walkthrough::CompanyPage(CPDialog& dialog)
{
    Click(dialog.GetItem<QAbstractButton>(CStartGuideBolag::CreateNew));
    // A file that names no company, or none that can be read, leaves it to the user: the file's name, and a number of the right form.
    if (head.companyName.isEmpty()) {
        head.companyName = QFileInfo(sieFile).completeBaseName().replace(u'_', u' ');
        Write("[Walkthrough] filen anger inget företagsnamn: " + head.companyName + "\n");
    }
    if (head.orgNumber.isEmpty()) {
        head.orgNumber = QStringLiteral("556000-0019");
        Write("[Walkthrough] filen anger inget organisationsnummer: " + head.orgNumber + "\n");
    }
    Type(dialog.GetDlgItem(1264), head.orgNumber);
    Type(dialog.GetDlgItem(1697), head.companyName);
    if (auto* types = dialog.GetItem<CPCombo>(2502)) {
        types->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(types, Qt::Key_Home);
        for (int row = 0; row < CompanyTypeRow(head.companyType); ++row)
            QTest::keyClick(types, Qt::Key_Down);
    }
    Screen(dialog, "guide-company-filled");
    Next(dialog);
}

// The report's three units stay "kr", or each becomes the unit that VALLKOR_WALK_UNIT names, chosen by keys from its list.
void Walkthrough::ReportKind(CPDialog& dialog)
{
    const QString unit = qEnvironmentVariable("VALLKOR_WALK_UNIT");
    for (const int id : {2070, 2071, 8160}) {
        auto* units = dialog.GetItem<CPCombo>(id);
        if (unit.isEmpty() || !units || !units->isVisible())
            continue;
        const int row = units->findText(unit);
        if (row < 0) {
            Fail(QString("Enheten %1 finns inte att välja").arg(unit));
            return;
        }
        units->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(units, Qt::Key_Home);
        for (int down = 0; down < row; ++down)
            QTest::keyClick(units, Qt::Key_Down);
    }
    if (!unit.isEmpty())
        Screen(dialog, "report-kind-unit");
    Next(dialog);
}

void Walkthrough::BasicDataPage(CPDialog& dialog)
{
    // A file that names no year leaves the proposal.
    if (!head.start.isEmpty() && !head.end.isEmpty()) {
        Type(dialog.GetDlgItem(yearStartField)->findChild<QLineEdit*>(), head.start);
        Type(dialog.GetDlgItem(yearEndField)->findChild<QLineEdit*>(), head.end);
    }
    const int ruleSetButton = ruleSet == "k3" ? 8155 : ruleSet == "ab" ? 8153 : 8154;
    Click(dialog.GetItem<QAbstractButton>(ruleSetButton));
    // Paper, since digital submission needs the authorities' services. Only a limited company is offered the choice.
    std::vector<int> chosen{ruleSetButton};
    if (auto* paper = dialog.GetItem<QAbstractButton>(8191); paper && paper->isVisibleTo(&dialog) && paper->isEnabled()) {
        Click(paper);
        chosen.push_back(8191);
    }
    for (const int id : chosen)
        if (auto* button = dialog.GetItem<QAbstractButton>(id); !button || !button->isChecked())
            Fail(QString("Valet %1 på sidan Grunduppgifter tog inte").arg(id));
    Screen(dialog, "guide-basic-data-filled");
    Next(dialog);
}

void Walkthrough::SieFilePage(CPDialog& dialog)
{
    auto* files = dialog.findChild<CPList*>();
    if (!files) {
        Fail("Ingen fillista");
        return;
    }
    files->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(files, Qt::Key_Home);
    const QString fileName = QFileInfo(sieFile).fileName();
    for (int row = 0; row < files->GetCount() && !files->GetRowText(row).contains(fileName, Qt::CaseInsensitive); ++row)
        QTest::keyClick(files, Qt::Key_Down);
    Screen(dialog, "guide-sie-file-chosen");
    Next(dialog);
}

std::map<int, Walkthrough::Step> Walkthrough::FirstStartDialogs()
{
    const auto next = [this](CPDialog& dialog) { Next(dialog); };
    return {{306, {"welcome", [this](CPDialog& dialog) { Welcome(dialog, CWelcomeDlg::New); }}},
            {203, {"guide-company", [this](CPDialog& dialog) { CompanyPage(dialog); }}},
            {basicDataPage, {"guide-basic-data", [this](CPDialog& dialog) { BasicDataPage(dialog); }}},
            {122, {"guide-chart-source", next}},
            {124, {"guide-base-chart", next}},
            {125, {"guide-sie-file", [this](CPDialog& dialog) { SieFilePage(dialog); }}},
            {126, {"guide-check-chart", next}},
            {127, {"guide-mapping-table", next}},
            // The mapping table opens by itself over its step when an account with a balance has no base account: it is saved as
            // the program proposes it.
            {134, {"mapping-table", next}},
            {128, {"guide-finish", next}},
            // The annual report's page asks for the report's kind and then its documents, the first time it is shown.
            {201, {"report-kind", [this](CPDialog& dialog) { ReportKind(dialog); }}},
            {808, {"report-documents", [this](CPDialog& dialog) { Create(dialog); }}}};
}

bool Walkthrough::RunProgram(std::map<int, Step> startDialogs, const std::function<bool()>& work)
{
    dialogs = std::move(startDialogs);
    timesShown.clear();
    QElapsedTimer opening;
    opening.start();
    app = std::make_unique<CVallkorApp>(QStringList{}, "vallkor-walkthrough-" + QString::number(QCoreApplication::applicationPid()));
    if (!app->InitInstance()) {
        Fail("Programmet startade inte");
        return false;
    }
    Frame().resize(1280, 860);
    stage.start();
    // The welcome is posted at start; once its command and everything that it opened have ended, the user works in the main window.
    const auto wait = std::make_shared<QTimer>();
    const auto idle = std::make_shared<QElapsedTimer>();
    QObject::connect(wait.get(), &QTimer::timeout, &poll, [this, work, wait, idle, opening] {
        // The welcome's command has ended when no dialog is open and the event loop is the program's own, not that of a command.
        if (QApplication::activeModalWidget() || timesShown[306] == 0 || QThread::currentThread()->loopLevel() > 1) {
            idle->invalidate();
            return;
        }
        if (!Frame().IsDocumentOpen()) {
            // The guide has ended without a closing.
            if (!idle->isValid())
                idle->start();
            else if (idle->elapsed() > guideEndMs) {
                wait->stop();
                if (failure.isEmpty() && warningsBeforeGuide >= 0 && warnings > warningsBeforeGuide)
                    refusedByProgram = true;
                Fail("Inget vallkor öppnades");
                QApplication::exit(Failed);
            }
            return;
        }
        wait->stop();
        Write(QString("[Tid] start till öppnat vallkor %1 ms\n").arg(opening.elapsed()));
        closingOpened = true;
        inGuide = false;
        stage.start();
        if (!work())
            Fail("Arbetet i huvudfönstret gick inte igenom");
        stage.invalidate();
        Quit();
    });
    wait->start(pollMs);
    QApplication::exec();
    stage.invalidate();
    app->ExitInstance();
    app.reset();
    return failure.isEmpty();
}

bool Walkthrough::WalkPages()
{
    QElapsedTimer timer;
    timer.start();
    Screen(Frame(), "opened");
    auto& pane = static_cast<CVallkorNavigateDlg&>(*Frame().GetNavigationPane());
    // Each node as a click in the tree reaches it. The printouts node hands over to the print centre, which has its own stage.
    struct Shown {
        int id;
        QString name;
    };
    std::vector<Shown> pages;
    const auto nameOf = [](const QString& text) {
        return text.toLower().replace(QRegularExpression("[^a-zåäö0-9]+"), "-").remove(QRegularExpression("^-|-$"));
    };
    std::function<void(const CPTreeNode&, const QString&)> collect = [&](const CPTreeNode& node, const QString& group) {
        for (const auto& child : node.GetChildren()) {
            const QString name = group.isEmpty() ? nameOf(child->text) : group + "-" + nameOf(child->text);
            if (child->id != Page::Printouts)
                pages.push_back({child->id, name});
            collect(*child, name);
        }
    };
    collect(*pane.tree.GetRoot(), {});
    for (const auto& [id, name] : pages) {
        CPTreeNode* node = pane.tree.FindNodeById(nullptr, id);
        if (!node)
            continue;
        // A page may rebuild the tree as it opens, so the node is not read afterwards.
        const QString text = node->text;
        pane.tree.SetCurrentNode(node, TreeInput::Mouse);
        QTest::qWait(pageSettleMs);
        Screen(Frame(), "page-" + name);
        Write(QString("[Sida] %1\n").arg(text));
    }
    Write(QString("[Tid] sidor %1 ms\n").arg(timer.elapsed()));
    return failure.isEmpty();
}

// The closing's printouts. A later stage is one more row here.
bool Walkthrough::MakeOutputs(const QString& folder)
{
    const auto exportBalances = [this](const QString& path) {
        nextSavePath = path;
        QAction* action = Frame().FindAction(Cmd::ExportBalancesToSie);
        if (!action || !action->isEnabled()) {
            Fail("Exportera saldon till SIE 1 är inte valbart");
            return false;
        }
        action->trigger();
        return QFile::exists(path);
    };
    // The audit basis, packed by the exchange server beside the program, through the menu's command.
    const auto exportAuditBasis = [this](const QString& path) {
        nextSavePath = path;
        QAction* action = Frame().FindAction(Cmd::ExportAuditBasis);
        if (!action || !action->isEnabled()) {
            Fail("Revisionsunderlag till Kelvo Dudera är inte valbart");
            return false;
        }
        action->trigger();
        return QFile::exists(path);
    };
    // The statements in the annual report's form, through their printer into a print job's PDF file.
    const auto printStatement = [this](StatementTree& tree, const QString& title) {
        return [this, &tree, title](const QString& path) {
            StatementPrinter printer(tree);
            printer.printTitle = title;
            CPrintHandler job;
            job.AddHeaderProvider(printer, StatementPrint::AnnualReport);
            job.AddPrintData(printer, StatementPrint::AnnualReport);
            if (job.Print())
                return job.SaveAsPdf(path);
            // A closing without balances has nothing to print, and the program says why, as its statement page does.
            Write(QString("[Utskrift] %1: %2\n").arg(QFileInfo(path).fileName(), NothingToPrintText(tree)));
            const CKontoHanterare& accounts = tree.GetBooks().accounts;
            return std::ranges::none_of(accounts.All(),
                                        [&accounts](const CKonto& account) { return accounts.GetBalance(account.KONTONR) != CNum2(); });
        };
    };
    // The closing check's printout, as its page's "Skriv ut ..." previews it: every heading and finding of a fresh run.
    const auto printCheck = [](const QString& path) {
        CCheckDeklDlg page;
        page.GetCheck().RerunChecks();
        const std::unique_ptr<CPrintHandler> job = page.MakePrintJob();
        return job->Print() && job->SaveAsPdf(path);
    };
    // The print centre's run, with the chosen kinds ticked, joined into one saved PDF file: the file choice gets its path.
    const auto printKinds = [this](std::vector<PrintKind> kinds) {
        return [this, kinds](const QString& path) {
            CBokfData& data = Frame().Data();
            // As the print centre opens: every document of the annual report marked, and no appendix chosen one by one.
            std::vector<DocumentChoice> documents;
            if (const CReportDoc* report = data.GetReport().GetDataDoc())
                for (const CReportRub& document : report->Rubrics())
                    documents.push_back({&document, true});
            CBlkSel appendices;
            appendices.Build(data.appendixTree, true);
            CPrintList list;
            list.appendices.selection = &appendices;
            list.annualReport.documentSelection = &documents;
            for (const PrintKind kind : kinds)
                list.Get(kind).Vald = true;
            // The appendices as the appendix page's print button presets them, with every appendix in use.
            using Bil = CBilagePrintInfoData;
            for (const int option : {Bil::Index, Bil::Appendices, Bil::WithoutActions, Bil::WithSignatureAndDate})
                list.appendices[option] = 1;
            list.appendices[Bil::Selection] = Bil::AllUsed;
            // And every report of the reports and of the mapping table, as a client would want them all.
            using Rap = CRapportPrintInfoData;
            for (const int option : {Rap::BalanceReport, Rap::IncomeReport, Rap::WithAccounts, Rap::ByFunction, Rap::ResultAnalysis,
                                     Rap::BalanceTemplate, Rap::IncomeTemplate})
                list.reports[option] = 1;
            for (const int option : {CKopplingsTabellPrintInfoData::ByAccount, CKopplingsTabellPrintInfoData::ByBaseAccount,
                                     CKopplingsTabellPrintInfoData::FieldCode1, CKopplingsTabellPrintInfoData::FieldCode2})
                list.mappingTable[option] = 1;
            PrintRun run(list, data);
            nextSavePath = path;
            const RunOutcome outcome = run.Run(PrintOutput::SavedPdf);
            nextSavePath.clear();
            return outcome == RunOutcome::Done && QFile::exists(path);
        };
    };
    std::vector<PrintKind> allKinds;
    for (const PrintKindRow& row : PrintKindRows())
        if (!row.english)
            allKinds.push_back(row.kind);
    Statements& statements = Frame().Data().statements;
    const struct {
        QString file;
        std::function<bool(const QString&)> make;
    } outputs[] = {
        {"export.se", exportBalances},
        {"audit_1.KTR", exportAuditBasis},
        {"balance-sheet.pdf", printStatement(statements.balanceSheet, "Balansräkning")},
        {"income-statement.pdf", printStatement(statements.incomeStatement, "Resultaträkning")},
        {"annual-report.pdf", printKinds({PrintKind::AnnualReport})},
        {"check.pdf", printCheck},
        {"appendices.pdf", printKinds({PrintKind::Appendices})},
        {"everything.pdf", printKinds(allKinds)},
    };
    const QString into = folder.isEmpty() ? out : out + "/" + folder;
    QDir().mkpath(into);
    for (const auto& [file, make] : outputs) {
        const QString path = into + "/" + file;
        QFile::remove(path);
        QElapsedTimer timer;
        timer.start();
        if (!make(path))
            Fail("Kunde inte göra " + file);
        Write(QString("[Tid] %1 %2 ms\n").arg(file).arg(timer.elapsed()));
    }
    return failure.isEmpty();
}

void Walkthrough::Quit()
{
    Write("[Avsluta]\n");
    QTimer::singleShot(0, &Frame(), [this] {
        QElapsedTimer timer;
        timer.start();
        // A program that will not close, as when it cannot save and the user keeps the changes, ends the walk there.
        if (!Frame().close())
            Fail("Programmet avslutades inte");
        Write(QString("[Tid] avslut %1 ms\n").arg(timer.elapsed()));
        QApplication::exit(failure.isEmpty() ? Passed : Failed);
    });
}

bool Walkthrough::ReopenedClosing()
{
    Screen(Frame(), "reopened");
    const Books& books = Frame().GetBooks();
    if (!head.start.isEmpty() && books.closing.ThisYear().start.ToString() != head.start)
        Fail("Det öppnade vallkoret har fel räkenskapsår");
    if (books.closing.framework != (ruleSet == "k3" ? RuleSet::K3 : ruleSet == "ab" ? RuleSet::K2AnnualAccounts : RuleSet::K2))
        Fail("Det öppnade vallkoret har fel regelverk");
    if (const CDialogView* view = Frame().GetActiveDialogView(); !view || view->GetPath().GetLastId() != Page::Home)
        Fail("Det öppnade vallkoret visas inte på startsidan");
    return failure.isEmpty();
}

int Walkthrough::Run()
{
    Write(QString("[Walkthrough] %1, %2\n").arg(QFileInfo(sieFile).fileName(), ruleSet.toUpper()));
    std::map<int, Step> firstStart = FirstStartDialogs();
    AddSteps(firstStart, YearEndDialogs(*this));
    AddSteps(firstStart, forms.Dialogs());
    const bool first = RunProgram(
        std::move(firstStart), [this] { return WalkPages() && forms.CreateEveryForm() && MakeOutputs() && BookAndCheck(*this, yearEnd); });
    // The program refused the file when it said so with a warning in the guide and then opened nothing; a walk that gave up on its
    // own has failed, whatever the program said before.
    if (!first)
        return refusedByProgram && !closingOpened ? Refused : Failed;
    Write("[Omstart]\n");
    std::map<int, Step> reopen = {{306, {"welcome-again", [this](CPDialog& dialog) { Welcome(dialog, CWelcomeDlg::OpenLast); }}}};
    AddSteps(reopen, YearEndDialogs(*this));
    if (!RunProgram(std::move(reopen), [this] { return ReopenedClosing() && BackupAndRestore(*this, yearEnd); }))
        return Failed;
    // Next year's closing, carried over from this one by the guide.
    Write("[Nästa år]\n");
    std::map<int, Step> nextYear = {{306, {"welcome-next-year", [this](CPDialog& dialog) { Welcome(dialog, CWelcomeDlg::New); }}}};
    AddSteps(nextYear, NextYearDialogs(*this, QFileInfo(nextYearFile).fileName()));
    if (!nextYearFile.isEmpty())
        TakeYearFromFile(nextYear, nextYearFile);
    // With the client's file, the new year is worked as this one was: its printouts, closing transactions and check, in "next-year".
    const bool imported = !nextYearFile.isEmpty();
    if (imported)
        AddSteps(nextYear, YearEndDialogs(*this));
    YearEndFacts nextYearFacts;
    if (!RunProgram(std::move(nextYear), [this, imported, &nextYearFacts] {
            if (!CheckNextYear(*this, yearEnd, nextYearFile) || !imported)
                return Going();
            stageOut = out + "/next-year";
            return MakeOutputs("next-year") && BookAndCheck(*this, nextYearFacts);
        }))
        return Failed;
    if (!thirdYearFile.isEmpty()) {
        // The year after that, carried over in the guide from next year's closing.
        Write("[Tredje året]\n");
        std::map<int, Step> thirdYear = {{306, {"welcome-third-year", [this](CPDialog& dialog) { Welcome(dialog, CWelcomeDlg::New); }}}};
        AddSteps(thirdYear, NextYearDialogs(*this, QFileInfo(thirdYearFile).fileName()));
        TakeYearFromFile(thirdYear, thirdYearFile);
        AddSteps(thirdYear, YearEndDialogs(*this));
        stageOut.clear();
        YearEndFacts thirdYearFacts;
        if (!RunProgram(std::move(thirdYear), [this, &nextYearFacts, &thirdYearFacts] {
                stageOut = out + "/third-year";
                return CheckNextYear(*this, nextYearFacts, thirdYearFile) && MakeOutputs("third-year") &&
                       BookAndCheck(*this, thirdYearFacts);
            }))
            return Failed;
    }
    Write("[Klart]\n");
    return Passed;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3 || argc > 6 || (argc >= 4 && qstrcmp(argv[3], "k2") != 0 && qstrcmp(argv[3], "k3") != 0 && qstrcmp(argv[3], "ab") != 0)) {
        std::fputs("usage: walkthrough SIE_FILE OUT_DIR [k2|k3|ab [NEXT_YEAR_SIE_FILE [THIRD_YEAR_SIE_FILE]]]\n", stderr);
        return Usage;
    }
    QString later[2];
    for (int index = 0; index < 2 && argc > 4 + index; ++index) {
        later[index] = QFileInfo(QString::fromLocal8Bit(argv[4 + index])).absoluteFilePath();
        if (!QFileInfo(later[index]).isFile()) {
            std::fprintf(stderr, "walkthrough: no file %s\n", argv[4 + index]);
            return Usage;
        }
    }
    const QString sieFile = QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath();
    const QString out = QFileInfo(QString::fromLocal8Bit(argv[2])).absoluteFilePath();
    if (!QFileInfo(sieFile).isFile()) {
        std::fprintf(stderr, "walkthrough: no file %s\n", argv[1]);
        return Usage;
    }
    // A fresh home folder, as a new user has. What is removed is only what an earlier walk left, never what a link points to.
    for (const char* folder : {"/home", "/screens"}) {
        if (QFileInfo(out + folder).isSymLink()) {
            std::fprintf(stderr, "walkthrough: %s%s is a link\n", argv[2], folder);
            return Usage;
        }
        QDir(out + folder).removeRecursively();
    }
    QDir().mkpath(out + "/home");
    QFile::setPermissions(out + "/home", QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("HOME", QFile::encodeName(out + "/home"));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(out + "/home"));
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        qunsetenv(name);
    // Without a display, on a screen as large as an accountant's. Qt reads the platform's arguments as Latin-1, so a folder whose
    // name Latin-1 cannot spell keeps the screen's file in a private temporary folder instead.
    std::optional<QTemporaryDir> screenFolder;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QString screen = out + "/home/screen.json";
        if (QString::fromLatin1(screen.toLatin1()) != screen) {
            screenFolder.emplace();
            screen = screenFolder->filePath("screen.json");
        }
        QFile file(screen);
        if (!file.open(QIODevice::WriteOnly) ||
            !file.write(R"({"screens": [{"name": "walkthrough", "x": 0, "y": 0, "width": 1600, "height": 1000, "logicalDpi": 96}]})") ||
            !file.flush() || QString::fromLatin1(screen.toLatin1()) != screen) {
            std::fprintf(stderr, "walkthrough: cannot write the screen's file %s\n", qPrintable(screen));
            return Failed;
        }
        file.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen.toLatin1());
    }

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vallkor"));
    QApplication::setQuitOnLastWindowClosed(false);
    SetUpUserInterface();
    Walkthrough walkthrough(sieFile, out, argc >= 4 ? QString::fromLatin1(argv[3]) : QString("k2"), later[0], later[1]);
    InstallPrompter(&walkthrough);
    InstallFileChooser(&walkthrough);
    const int code = walkthrough.Run();
    InstallPrompter(nullptr);
    InstallFileChooser(nullptr);
    return code;
}

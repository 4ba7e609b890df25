/*
 * Shows the topics of a HelpLibrary as a tree beside a text browser. Text in the search field goes
 * through FillList, which rebuilds the tree and ends in ShowTopic; a click in the tree, a link or
 * a request by context leads there too. ShowTopic sets the page, its spacing, the marked words and
 * the current row together, so that they agree. Signals of the tree are blocked while code changes
 * it, as they would otherwise call ShowTopic again. `shown` points into the window's own library,
 * which is constant and lives as long as the window.
 */
#include "app/base/help/HelpViewer.h"

#include "Util/PUtil/controls/EllipsisDelegate.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Version.h"
#include "app/base/help/WebSearchEdit.h"

#include <QApplication>
#include <QBoxLayout>
#include <QSplitter>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextTable>
#include <QTreeWidget>
#include <QWindow>

namespace {

constexpr QSize windowSize{980, 660};
constexpr int listWidth = 290;
// Ties a row to its topic by file name. Section rows have none.
constexpr int fileNameRole = Qt::UserRole;
constexpr QColor hitColor{255, 236, 150};

// Markdown comes without any room between its blocks.
void SpaceOut(QTextDocument& document)
{
    constexpr int paragraphGap = 8;
    constexpr int headingGap = 16;
    constexpr int lineHeightPercent = 120;
    constexpr int cellPadding = 4;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        QTextCursor cursor(block);
        // Text inside tables keeps its format; the room there comes from the cell padding set
        // below.
        if (cursor.currentTable())
            continue;
        // Starts from the block's own format because setBlockFormat replaces all of it, and the
        // heading level would be lost with a new one.
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(format.headingLevel() > 1 ? headingGap : 0);
        format.setBottomMargin(block.textList() ? paragraphGap / 2 : paragraphGap);
        format.setLineHeight(lineHeightPercent, QTextBlockFormat::ProportionalHeight);
        cursor.setBlockFormat(format);
    }
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        if (auto* table = qobject_cast<QTextTable*>(frame)) {
            QTextTableFormat format = table->format();
            format.setBorder(0);
            format.setTopMargin(paragraphGap);
            format.setCellPadding(cellPadding);
            table->setFormat(format);
        }
    }
}

QTreeWidgetItem* SectionItem(QTreeWidget& list, const QString& section)
{
    // Without the recursive flag only top-level rows are searched, so a topic titled like a
    // section is not mistaken for it.
    if (const QList<QTreeWidgetItem*> known = list.findItems(section, Qt::MatchExactly); !known.isEmpty())
        return known.front();
    auto* item = new QTreeWidgetItem(&list, {section});
    QFont bold = list.font();
    bold.setBold(true);
    item->setFont(0, bold);
    // Not selectable, as a section has no page to show.
    item->setFlags(Qt::ItemIsEnabled);
    return item;
}

} // namespace

HelpViewer::HelpViewer(HelpLibrary helpLibrary)
    : library(std::move(helpLibrary)), searchField(new CWebSearchEdit([this](const QString& words) { Search(words); })),
      list(new QTreeWidget), browser(new QTextBrowser)
{
    constexpr int textMargin = 22;
    setWindowTitle(ApplicationTitle() + " - Hjälp");
    // An open help window must not keep the program running after its other windows are closed.
    setAttribute(Qt::WA_QuitOnClose, false);
    resize(windowSize);
    list->setHeaderHidden(true);
    list->setItemDelegate(new EllipsisDelegate(list));
    // Keeps the browser from loading links by itself; anchorClicked passes them to FollowLink.
    browser->setOpenLinks(false);
    browser->document()->setDocumentMargin(textMargin);

    auto* splitter = new QSplitter;
    // A widget created with the splitter as parent becomes its first pane, so the browser added
    // later has index 1 and takes the extra width.
    auto* left = new QVBoxLayout(new QWidget(splitter));
    left->setContentsMargins({});
    left->addWidget(searchField);
    left->addWidget(list);
    splitter->addWidget(browser);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({listWidth, windowSize.width() - listWidth});
    splitter->setChildrenCollapsible(false);
    (new QVBoxLayout(this))->addWidget(splitter);

    FillList({});
    connect(searchField, &QLineEdit::textChanged, this, [this](const QString& words) { FillList(words); });
    connect(browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { FollowLink(link); });
    connect(list, &QTreeWidget::currentItemChanged, this, [this](const QTreeWidgetItem* item) {
        // A section row finds no topic here and leaves the page as it is.
        if (const HelpTopic* topic = item ? library.FindByFileName(item->data(0, fileNameRole).toString()) : nullptr)
            ShowTopic(topic);
    });
}

void HelpViewer::FillList(const QString& words)
{
    const QList<const HelpTopic*> topics = library.Search(words);
    const bool isSearch = !words.trimmed().isEmpty();
    {
        const QSignalBlocker quiet(list);
        list->clear();
        list->setRootIsDecorated(!isSearch);
        for (const HelpTopic* topic : topics) {
            // Hits are listed flat in the order of Search; the contents are grouped, each section
            // standing where its first topic comes.
            auto* item = new QTreeWidgetItem(isSearch ? list->invisibleRootItem() : SectionItem(*list, topic->section), {topic->title});
            item->setData(0, fileNameRole, topic->fileName);
        }
        list->expandAll();
    }
    // Emptying the field keeps the page being read, while a search moves to the first hit.
    // value(0) is null when there are no hits, and after that an emptied field gives the first
    // topic.
    ShowTopic(shown && !isSearch ? shown : topics.value(0));
}

void HelpViewer::ShowTopic(const HelpTopic* topic)
{
    shown = topic;
    browser->setMarkdown(topic ? topic->text : "Inget avsnitt i hjälpen innehåller det du söker.");
    SpaceOut(*browser->document());
    MarkSearchWords();
    // setCurrentItem would otherwise emit currentItemChanged and come back into this method.
    const QSignalBlocker quiet(list);
    for (QTreeWidgetItemIterator item(list); *item; ++item)
        if (topic && (*item)->data(0, fileNameRole) == topic->fileName)
            list->setCurrentItem(*item);
}

void HelpViewer::MarkSearchWords()
{
    QList<QTextEdit::ExtraSelection> marks;
    QTextCharFormat marked;
    marked.setBackground(hitColor);
    const QTextDocument& document = *browser->document();
    // Splits the field in the same way as HelpLibrary::Search, and find ignores case by default,
    // so the marks match the hits. An empty field gives no marks, which removes the old ones.
    for (const QString& word : searchField->text().split(u' ', Qt::SkipEmptyParts))
        for (QTextCursor hit = document.find(word); !hit.isNull(); hit = document.find(word, hit))
            marks << QTextEdit::ExtraSelection{hit, marked};
    browser->setExtraSelections(marks);
}

void HelpViewer::FollowLink(const QUrl& link)
{
    if (const HelpTopic* topic = library.FindByFileName(link.toString())) {
        // Comes first: clearing refills the tree with all topics, so that ShowTopic finds a row
        // for the target even when it was not among the hits.
        searchField->clear();
        ShowTopic(topic);
    } else if (!link.isRelative()) {
        // A relative link that names no topic does nothing.
        OpenUrl(link.toString());
    }
}

void HelpViewer::ShowContents()
{
    ShowContext(0);
}

void HelpViewer::ShowContext(int context, int pageContext)
{
    searchField->clear();
    const HelpTopic* topic = library.FindByContext(context);
    if (!topic && pageContext != 0)
        topic = library.FindByContext(pageContext);
    ShowTopic(topic ? topic : library.Search({}).value(0));
    BringToFront();
    browser->setFocus();
}

void HelpViewer::Search(const QString& words)
{
    // The change of text fills the list through textChanged. When the words are already in the
    // field, as after Enter, no signal comes and only the focus moves.
    searchField->setText(words);
    BringToFront();
    list->setFocus();
}

// A modal dialog blocks every window but those that stand over it.
void HelpViewer::BringToFront()
{
    const QWidget* modal = QApplication::activeModalWidget();
    QWindow* owner = modal ? modal->windowHandle() : nullptr;
    // Forces the native window to be created; windowHandle() may be null before that.
    winId();
    if (windowHandle()->transientParent() != owner) {
        // Hidden first so that the new owner takes effect when the window is shown again.
        hide();
        windowHandle()->setTransientParent(owner);
    }
    show();
    raise();
    activateWindow();
}

/*
 * Reads a folder of Markdown files into a list of topics once, in the constructor, and answers
 * lookups by scanning that list. Each file has header lines of the form "name: value", followed by
 * the text from its first heading on. The lookups hand out pointers into the list, so they are
 * good only while the library lives and stays in place.
 */
#include "app/base/help/HelpLibrary.h"

#include "app/base/help/HelpSystem.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace {

// Unknown names are skipped. Both number fields add to the same list: "contexts: 5" gives 5, while
// "dialogs: 5" gives 0x20005.
void ReadField(HelpTopic& topic, const QString& name, const QString& value)
{
    if (name == "section")
        topic.section = value;
    else if (name == "order")
        topic.order = value.toInt();
    else if (name == "contexts" || name == "dialogs")
        for (const QString& number : value.split(u' ', Qt::SkipEmptyParts))
            topic.contexts << number.toInt() + (name == "dialogs" ? HelpContext::DialogBase : 0);
}

std::optional<HelpTopic> ReadTopic(const QFileInfo& place)
{
    QFile file(place.filePath());
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    const QString content = QString::fromUtf8(file.readAll());
    // The first "# " ends the header, so no header value may contain it. A file without one is
    // left out of the help.
    const qsizetype heading = content.indexOf("# ");
    if (heading < 0)
        return std::nullopt;
    HelpTopic topic;
    topic.fileName = place.fileName();
    topic.text = content.sliced(heading);
    topic.title = topic.text.section(u'\n', 0, 0).section(u' ', 1);
    for (const QString& line : content.first(heading).split(u'\n'))
        ReadField(topic, line.section(u':', 0, 0), line.section(u':', 1).trimmed());
    return topic;
}

bool HoldsAll(const QString& text, const QStringList& words)
{
    // True for an empty list of words, which is how an empty search returns every topic.
    return std::ranges::all_of(words, [&](const QString& word) { return text.contains(word, Qt::CaseInsensitive); });
}

} // namespace

HelpLibrary::HelpLibrary(const QString& folder)
{
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.md"}, QDir::Files, QDir::Name))
        if (const std::optional<HelpTopic> topic = ReadTopic(file))
            topics << *topic;
    // Topics of equal order stay sorted by file name, and those that state no order count as 0.
    std::ranges::stable_sort(topics, {}, &HelpTopic::order);
}

const HelpTopic* HelpLibrary::FindByContext(int context) const
{
    const auto found = std::ranges::find_if(topics, [context](const HelpTopic& topic) { return topic.contexts.contains(context); });
    return found == topics.end() ? nullptr : &*found;
}

const HelpTopic* HelpLibrary::FindByFileName(const QString& fileName) const
{
    const auto found = std::ranges::find(topics, fileName, &HelpTopic::fileName);
    return found == topics.end() ? nullptr : &*found;
}

QList<const HelpTopic*> HelpLibrary::Search(const QString& words) const
{
    const QStringList wanted = words.split(u' ', Qt::SkipEmptyParts);
    QList<const HelpTopic*> found;
    for (const HelpTopic& topic : topics)
        if (HoldsAll(topic.text, wanted))
            found << &topic;
    // Stable, so that both groups keep the order of the contents.
    std::stable_partition(found.begin(), found.end(), [&](const HelpTopic* topic) { return HoldsAll(topic->title, wanted); });
    return found;
}

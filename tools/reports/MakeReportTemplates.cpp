// Writes <name>.mal for each source <name>.template, the phrase list of them all, and the table that gives the reports of old
// versions the ids of their rubrics by name. A source <name>.texts is a table that is shipped as <name>.mal without its comments.
// For the templates of K2 and K3 it writes the group templates of the consolidation program, KoncernMall.xml and KoncernMallK3.xml.
// Usage: make_report_templates <output folder> <source>...

#include "GroupTemplate.h"
#include "TemplateWriter.h"

#include <QDir>
#include <QMap>
#include <QRegularExpression>
#include <QSaveFile>

#include <iostream>
#include <span>

namespace {

void Save(const QString& path, const QStringList& lines)
{
    QSaveFile file(path);
    const QByteArray bytes = (lines.join("\r\n") + "\r\n").toLatin1();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit())
        throw std::runtime_error("Cannot write " + path.toStdString());
}

// Lines "#ID id level name" for the rubrics of a template that have an id.
void CollectDocIds(const QStringList& lines, QMap<QString, QString>& table)
{
    static const QRegularExpression rubric(R"re(^\\RUB([1-6]) "([^"]*)")re"), docId(R"re(\\DOCID "([^"]*)")re");
    QString pending;
    for (const QString& line : lines) {
        if (const auto match = rubric.match(line); match.hasMatch())
            pending = match.captured(1) + " \"" + match.captured(2) + '"';
        else if (line.startsWith("\\ALT"))
            pending.clear();
        if (const auto match = docId.match(line); match.hasMatch() && !pending.isEmpty()) {
            table.insert(pending.section(u'"', 1, 1), "#ID " + match.captured(1) + ' ' + pending);
            pending.clear();
        }
    }
}

QStringList ReadTable(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw std::runtime_error("Cannot read " + path.toStdString());
    QStringList lines;
    for (const QString& line : QString::fromUtf8(file.readAll()).split(u'\n'))
        if (!line.isEmpty() && !line.startsWith(u'#'))
            lines << line;
    return lines;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 3) {
        std::cerr << "Usage: make_report_templates <output folder> <source>...\n";
        return 1;
    }
    try {
        const QDir folder(QFile::decodeName(argv[1]));
        TemplateWriter writer;
        QMap<QString, QString> docIds;
        for (const char* argument : std::span(argv + 2, argv + argc)) {
            const QString source = QFile::decodeName(argument);
            if (source.endsWith(".texts")) {
                Save(folder.filePath(QFileInfo(source).baseName() + ".mal"), ReadTable(source));
                continue;
            }
            const QStringList lines = writer.Write(ExpandSource(source));
            Save(folder.filePath(QFileInfo(source).baseName() + ".mal"), lines);
            const QString name = QFileInfo(source).baseName();
            // The digital templates name their documents by element; old reports are given the ids of the paper ones.
            if (!name.endsWith(u"digital"))
                CollectDocIds(lines, docIds);
            if (name == u"ardokk2" || name == u"ardokk3")
                Save(folder.filePath(name == u"ardokk3" ? "KoncernMallK3.xml" : "KoncernMall.xml"),
                     {WriteGroupTemplate(lines, name == u"ardokk3").chopped(2)});
        }
        Save(folder.filePath("ardoctexts.mal"), writer.PhraseList());
        Save(folder.filePath("ARKONVID.MAL"), docIds.values());
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

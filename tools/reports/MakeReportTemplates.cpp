// Writes <name>.mal for each source <name>.template, and the phrase list of them all.
// Usage: make_report_templates <output folder> <source>...

#include "TemplateWriter.h"

#include <QDir>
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
        for (const char* argument : std::span(argv + 2, argv + argc)) {
            const QString source = QFile::decodeName(argument);
            Save(folder.filePath(QFileInfo(source).baseName() + ".mal"), writer.Write(ExpandSource(source)));
        }
        Save(folder.filePath("ardoctexts.mal"), writer.PhraseList());
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return 1;
    }
    return 0;
}

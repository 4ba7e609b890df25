// usage: formc OUT_DIR SOURCE...     Writes each template of the sources to OUT_DIR/<id>.bin.

#include "formc/FormCompiler.h"

#include <QFile>
#include <QSaveFile>

#include <cstdio>

namespace {

formc::SourceFile ReadSource(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw formc::FormError{path + ": " + file.errorString()};
    return {path, QString::fromUtf8(file.readAll())};
}

void WriteTemplate(const QString& path, const BlkTemplate& compiled)
{
    // QSaveFile writes to a temporary file and puts it in place only at commit(), so a failed
    // write leaves an earlier template as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(*EncodeTemplate(compiled)) < 0 || !file.commit())
        throw formc::FormError{path + ": " + file.errorString()};
}

} // namespace

int main(int argc, char** argv)
try {
    // argv[1] is OUT_DIR, so the sources start at index 2 and one source makes argc 3.
    if (argc < 3)
        throw formc::FormError{"usage: formc OUT_DIR SOURCE..."};
    std::vector<formc::SourceFile> sources;
    for (int argument = 2; argument < argc; ++argument)
        sources.push_back(ReadSource(QFile::decodeName(argv[argument])));
    // All sources have been read by now and go into one call, so an unreadable file stops the run
    // before anything is written.
    for (const auto& [id, compiled] : formc::CompileForms(sources))
        WriteTemplate(QString("%1/%2.bin").arg(QFile::decodeName(argv[1])).arg(id), compiled);
    return 0;
} catch (const formc::FormError& error) {
    std::fprintf(stderr, "%s\n", qUtf8Printable(error.message));
    return 1;
}

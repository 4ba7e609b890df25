// The SIE writer's round trip: records with fields made from the input are written, in the code page of SIE files and in that of the
// program's own tagged files, and read back. Each field must come back as it was, with its line breaks as blanks. An empty field is
// left out, as the writer says it shifts the fields after it.

#include "support/Fuzz.h"
#include "support/FuzzBytes.h"

#include "Util/PUtil/files/SieFile.h"

namespace {

// What code page 437 and Windows-1252 both hold, so that a field in an SIE file comes back as it was.
constexpr QStringView sieLetters = u" !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~"
                                   u"åäöÅÄÖéÉü\t\r\n";

QString SieText(FuzzBytes& input)
{
    const QByteArray block = input.Block(60);
    QString text;
    for (const char byte : block)
        text += sieLetters[quint8(byte) % sieLetters.size()];
    return text;
}

} // namespace

std::vector<QByteArray> Seeds()
{
    return {FuzzSeed("\x01\x03\x04\x00"
                     "1930\x0e\x00"
                     "Företagskonto\\\x05\x00{a b}\x00\x02\x06\x00\"x\" \\")};
}

void Read(const QByteArray& bytes)
{
    FuzzBytes input(bytes);
    for (const SieEncoding encoding : {SieEncoding::Oem, SieEncoding::Ansi}) {
        std::vector<QStringList> records;
        const QString path = InputFolder() + "written.se";
        CSieFile out(encoding);
        if (!out.OpenForWrite(path))
            abort();
        for (int i = 0; i < 16 && !input.AtEnd(); ++i) {
            QStringList fields;
            for (int count = input.Byte() % 6; count > 0; --count) {
                const QString field = encoding == SieEncoding::Oem ? SieText(input) : input.Text(60);
                if (!SieOnOneLine(field).isEmpty())
                    fields.append(field);
            }
            out.WriteRecord(u"KONTO", fields);
            records.push_back(fields);
        }
        if (!out.CloseFile())
            abort();
        CSieFile in(encoding);
        if (!in.OpenForRead(path))
            abort();
        for (const QStringList& fields : records) {
            QString line;
            if (!in.ReadLine(line) || SieGetField(line, 0) != u"#KONTO")
                abort();
            for (qsizetype n = 0; n < fields.size(); ++n) {
                // In quotes, a last backslash would escape the closing quote: a blank follows it, as the writer says.
                const QString expected = SieOnOneLine(fields[n]), read = SieGetField(line, int(n) + 1);
                if (read != expected && !(expected.endsWith(u'\\') && read == expected + u' '))
                    abort();
            }
            if (!SieGetToken(line, int(fields.size()) + 1).isEmpty())
                abort();
        }
    }
}

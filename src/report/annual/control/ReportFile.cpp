/*
 * Moves report text between files and memory, decoding on the way in and encoding on the way out.
 * A failure becomes a system error code, which DescribeFileError turns into a Swedish sentence
 * with the noun for that use of the file. Readers answer with no value and the writer with false,
 * after the user has been warned, so callers need not explain the failure again.
 */
#include "report/annual/control/ReportFile.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"

#include <cerrno>

namespace {

enum class Direction { Read, Write };

// The capital form opens a sentence, the small one stands inside it.
struct FileNoun {
    QString capital;
    QString small;
};

FileNoun NounOf(ReportFileUse use)
{
    // Indexed by the value of ReportFileUse, so the order must follow that enum: Export is 2 and
    // gives "Exportfil" and "exportfil". A new use needs its noun at the same place.
    const QStringView nouns[] = {u"Mallfil", u"Datafil", u"Exportfil", u"Importfil"};
    const QString noun = nouns[int(use)].toString();
    return {noun, noun.toLower()};
}

QString DescribeFileError(int systemError, ReportFileUse use, Direction direction)
{
    const FileNoun noun = NounOf(use);
    const bool writing = direction == Direction::Write;
    if (systemError == ENOENT)
        return Format(u"%sen hittades inte.", noun.capital);
    if (systemError == EACCES || systemError == EPERM || systemError == EROFS)
        return Format(u"Nekad åtkomst till %s.", noun.small);
    if (systemError == EIO)
        return Format(writing ? u"%s kunde ej skrivas ut p g a hårdvarufel." : u"%s kunde ej läsas in p g a hårdvarufel.", noun.capital);
    if (systemError == ENOSPC && writing)
        return Format(u"%s kunde ej skrivas ut p g a full disk.", noun.capital);
    // Takes the codes not named above, among them EINVAL, EILSEQ and a full disk reported while
    // reading.
    return Format(writing ? u"Fel under öppnande eller utskrift till %s." : u"Fel under öppnande eller inläsning av %s.", noun.small);
}

// ReadWholeFile gives no reason for a failure, so it is inferred from the file's state afterwards.
// A readable ordinary file that still failed counts as a read error, and something that is not a
// file, such as a folder, as EINVAL.
int FindWhyUnreadable(const QString& path)
{
    const QFileInfo file(ResolvePath(path));
    if (!file.exists())
        return ENOENT;
    if (!file.isReadable())
        return EACCES;
    return file.isFile() ? EIO : EINVAL;
}

} // namespace

std::optional<QString> ReadReportFile(const QString& path, ReportFileUse use)
{
    if (const std::optional<QByteArray> bytes = ReadWholeFile(path))
        return DecodeText(*bytes);
    PMessageBoxWarning(DescribeFileError(FindWhyUnreadable(path), use, Direction::Read));
    return std::nullopt;
}

std::optional<QString> ReadTemplateTable(const QString& path, QStringView warning)
{
    if (const std::optional<QByteArray> bytes = ReadWholeFile(path))
        return DecodeText(*bytes);
    // The warning is a format string that is given the path, so a caller's own text needs one %s
    // for it.
    PMessageBoxWarning(Format(warning, path) + QStringLiteral("\nKontrollera att filen går att läsa, eller installera om programmet."));
    return std::nullopt;
}

QString FindTemplateTable(QStringView name)
{
    QString path = FindTemplateFile(name);
    if (path.isEmpty())
        PMessageBoxWarning(Format(u"Kan inte läsa mallfilen %s, som ska finnas i programmets mallmapp:\n%s\n\nInstallera om programmet.",
                                  name.toString(), ShippedTemplateFolder().chopped(1)));
    return path;
}

bool WriteReportFile(const QString& path, const QString& text, ReportFileUse use)
{
    // Checked before the file is touched, so that a report with a character the encoding lacks
    // leaves the older file as it was. The search stops at the first such character, which the
    // message shows.
    if (const auto foreign = std::ranges::find_if_not(text, [](QChar character) { return EncodeChar(character).has_value(); });
        foreign != text.end()) {
        PMessageBoxWarning(DescribeFileError(EILSEQ, use, Direction::Write) +
                           Format(u"\nÅrsredovisningen innehåller tecknet \"%s\", som inte kan sparas.", QString(*foreign)));
        return false;
    }

    SafeFile file(path);
    file.Write(EncodeText(text));
    // The result is judged here alone, so an error while writing has to show in the commit as
    // well.
    if (file.Commit())
        return true;
    PMessageBoxWarning(DescribeFileError(file.Error(), use, Direction::Write));
    return false;
}

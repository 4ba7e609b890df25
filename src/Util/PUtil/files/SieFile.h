#pragma once

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/files/SieFields.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"

#include <QByteArray>
#include <QFile>
#include <QStringList>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

enum class SieEncoding {
    Oem,  // code page 437: SIE files; one in UTF-8, or a line in UTF-8, is recognised and read too
    Ansi, // Windows-1252: the program's own tagged files
    // Windows-1252 in an SIE file, as some programs write it under the mark of code page 437; a line in UTF-8 is recognised and read
    // too.
    AnsiUnderOemMark,
    // Windows-1252, as the program writes its templates; one that an editor saved again in UTF-8, whole or in lines, is recognised and
    // read too.
    AnsiOrUtf8,
};

// Reads or writes an SIE file or a tagged text file, line by line. A file is read in pieces of whole lines, never held whole: it is
// looked through once at opening, for its end mark and for the code page that it is written in, and then read. A file is written as
// its lines come, under a temporary name that takes the old file's place when it is closed.
// While one lives, a file that is opened again as it was is not looked through again: the new closing's guide lists the folder's
// files by their heads, checks the chosen one's company and then imports it, and each opening would otherwise read the whole file
// for its end mark and code page. A file counts as it was when its size and time of change are those of the look, and that look
// came two seconds or more after the change: a file system may keep a file's time to the second or to two, and a file changed
// just before it was looked at may change again without a new time.
class CSieFileLooks {
public:
    CSieFileLooks();
    ~CSieFileLooks();
    Q_DISABLE_COPY_MOVE(CSieFileLooks)
};

// Whole lines of a file that is read, converted as CSieFile::ReadLine converts them, handed over to be read elsewhere: the vouchers
// of a large file are read so on several processors.
struct SieLinePiece {
    QByteArray bytes;
    // Where each character that Windows-1252 lacks stood, in the bytes.
    std::vector<std::pair<qsizetype, QString>> replaced;
};

// The lines of a part of a piece, from a line's start to a line's start or the piece's end, read and numbered as CSieFile::ReadLine
// reads them: on from the lines before the part.
class SiePieceLines {
public:
    SiePieceLines(SieLinePiece& piece, qsizetype from, qsizetype to, int linesBefore) : piece(piece), at(from), to(to), number(linesBefore)
    {}

    bool ReadLine(SieLine& line);
    int GetLineNumber() const { return number; }
    // Where the line after the one read last starts in the piece.
    qsizetype GetPosition() const { return at; }
    // A piece is never of a file whose lines are converted one by one.
    bool WasLastLineWindows1252() const { return false; }
    std::optional<CodePage> WasLastLineUtf8In() const { return std::nullopt; }
    const QString& LastLineReplacedCharacters() const { return replaced; }
    bool LastLineHadNul() const { return hadNul; }

private:
    SieLinePiece& piece;
    qsizetype at;
    qsizetype to;
    int number;
    QString replaced;
    bool hadNul = false;
};

// The lines that bytes from a line's start to a line's end hold, as the readers count them: the empty ones too.
int SieCountLines(QByteArrayView bytes);

class CSieFile {
public:
    explicit CSieFile(SieEncoding encoding) : encoding(encoding) {}
    Q_DISABLE_COPY_MOVE(CSieFile)

    bool OpenForRead(const QString& path);
    // The new file takes the place of an old one when it is closed.
    bool OpenForWrite(const QString& path);
    // False when something could not be written; an old file then stays as it was.
    bool CloseFile();
    // Closes, and drops what was written.
    void Abort();

    // The next line that is not empty, normalised; false at the end of the file.
    bool ReadLine(QString& line);
    // The same without allocation. The line is good until the next line is read.
    bool ReadLine(SieLine& line);
    // Whether the lines that are left can be handed over as pieces: not those of a file whose lines are in UTF-8 and in another code
    // page, which are converted one by one.
    bool CanHandOverLines() const
    {
        return conversion != Conversion::LineByLine && conversion != Conversion::Utf8LinesInOem &&
               conversion != Conversion::Utf8LinesInAnsi;
    }
    // The lines after the one read last up to the end of the piece that holds it, or else the next piece of whole lines; false at the
    // end of the file. The room of `into` is used again. ReadLine goes on after the lines handed over, but counts none of them.
    bool HandOverLines(SieLinePiece& into);
    // Bytes of the file read and bytes in all, up to an end mark, for showing progress.
    qint64 GetPosition() const { return position; }
    qint64 GetLength() const { return length; }
    // Bytes after the line that was read last.
    qint64 GetBytesLeft() const { return length - position + (piece.size() - pieceStart); }
    // The number in the file, from 1, of the line that was read last, counting the empty lines too.
    int GetLineNumber() const { return lastLine.number; }
    // Whether the bytes of a file that is read as code page 437 look more like Windows-1252: Swedish letters at the places that
    // Windows-1252 gives them, more than at those of code page 437. Known from OpenForRead on.
    bool LooksLikeWindows1252() const { return looksLikeWindows1252; }
    // Whether an end mark stands before more than blanks, which are then not read. Known from OpenForRead on.
    bool HasTextAfterEndMark() const { return textAfterEndMark; }
    // Whether the line that was read last stands in a file of UTF-8 but is not, and so was read as Windows-1252.
    bool WasLastLineWindows1252() const { return lastLine.windows1252; }
    // Where the line that was read last is UTF-8 in a file of code page 437 or Windows-1252, and so was read as UTF-8, the file's code
    // page. Its bytes above ASCII can only be UTF-8, which the Swedish letters of either code page never are.
    std::optional<CodePage> WasLastLineUtf8In() const { return lastLine.utf8In; }
    // The characters of the line that was read last that Windows-1252 lacks, each once: a file in UTF-8 may hold them, and they were
    // read as a look-alike, or as '?'; so may one of code page 437. Empty when there were none.
    const QString& LastLineReplacedCharacters() const { return lastLine.replaced; }
    // Whether the last line held a NUL, which is read as a blank in a quoted text and as '?' elsewhere.
    bool LastLineHadNul() const { return lastLine.hadNul; }

    // An empty field is written as a lone blank, which shifts the later fields when the line is read.
    // A line break in a field is written as a blank.
    bool WriteRecord(QStringView keyword, const QStringList& fields = {});
    // A line as it stands, such as an empty one or a brace.
    bool WriteLine(QStringView line = {});
    // The bytes that WriteLine writes of a text, without the line's end, added to `bytes`: a line put together from the pieces of
    // its texts is written as the whole would be, and a piece encoded once serves many lines. A text that a file of Windows-1252
    // cannot hold fails the file, as its line would, and adds nothing.
    bool EncodeForLine(QStringView text, std::string& bytes);
    // A line of such bytes, and the line's end.
    bool WriteEncodedLine(std::string_view bytes);

    // What a look through a file found, whatever the encoding asked for.
    struct Look;

private:
    // LineByLine: UTF-8, but for lines that are not, which are taken as Windows-1252. Utf8LinesInOem and Utf8LinesInAnsi: code page
    // 437 or Windows-1252, but for lines that are UTF-8, which are taken as UTF-8.
    enum class Conversion { None, FromOem, FromUtf8, LineByLine, Utf8LinesInOem, Utf8LinesInAnsi };

    // What the getters tell of the line that was read last.
    struct LastLine {
        int number = 0;
        bool windows1252 = false;
        std::optional<CodePage> utf8In;
        QString replaced;
        bool hadNul = false;
    };

    bool LookThrough();
    void TakeLook(const Look& look);
    // Reads the next piece of whole lines into `piece`; false at the end of the file or when it cannot be read.
    bool ReadPiece();
    // Normalised, or only trimmed at its end.
    std::span<char> NextLine(bool normalise);
    // The next line of the piece, which must have one left, which may be empty.
    std::span<char> TakeLine(bool normalise);
    // Writes a text's bytes at `out` and answers where they end.
    char* Encode(QStringView text, char* out) const;
    // Hands what is pending to the file once there is enough of it; false once a write has failed.
    bool WritePendingWhenFull();

    SieEncoding encoding;
    QFile input;
    // Whole lines, converted to Windows-1252, and where the next one starts in them.
    QByteArray piece;
    qsizetype pieceStart = 0;
    // What was read of a line that goes on in the next piece, as it stands in the file.
    QByteArray rest;
    qint64 position = 0, length = 0;
    Conversion conversion = Conversion::None;
    bool looksLikeWindows1252 = false;
    bool textAfterEndMark = false;
    QByteArray lineCopy; // a line converted by itself
    // Of the piece: where each character that Windows-1252 lacks stood, in the converted bytes.
    std::vector<std::pair<qsizetype, QString>> pieceReplaced;
    LastLine lastLine;
    // A file being written is never held whole: its lines go to the disk a mebibyte at a time.
    std::unique_ptr<SafeFile> output;
    QByteArray pending;
    bool writeFailed = false;
};

// The text with each character that the closing's code page lacks replaced by a look-alike, or by '?' where there is none, as the
// readers of outside files replace them; `replaced` gets the characters that were, once each.
QString ToStoredCharacters(QStringView text, QString* replaced = nullptr);

// OEM bytes as ReadLine gives them: what Windows-1252 lacks becomes a character that looks like it.
QString SieTextFromOem(QByteArrayView bytes);

// Whether some line of a tagged file begins with the keyword.
bool SieFileHasKeyword(const QString& path, QStringView keyword);
// Whether a tagged file of the program's own reads as its writer left it: every line that is not empty a record, no NUL (which no
// text of the program holds, and which a block of zeros from a damaged disk is), and, unless the keyword is empty, that keyword's
// record last. False for a file that cannot be read.
bool SieFileIsIntact(const QString& path, QStringView lastKeyword = {});

// The records of one kind of tagged file, in the order that its reader takes them: `head` records, any of them in any order; then
// groups, each begun by one of `groupStarts`, made of `groupRecords` and closed by `groupEnd`; and `last`, when it is not empty, last.
// Keywords stand in upper case; a file's are taken in any case, as the readers take them.
struct SieFileLayout {
    QStringList head;
    QStringList groupStarts;
    QStringList groupRecords;
    QString groupEnd;
    QString last;
};
// The same, and also that every record is one that the layout knows, where the layout places it: a keyword changed by a damaged
// disk, or a group that lacks its end, would otherwise be read past in silence, and what followed it lost at the next save.
bool SieFileIsIntact(const QString& path, const SieFileLayout& layout);
// Where such a file first departs from its layout: the line (from 1) of the first record that is none or stands out of place, or,
// `cutShort`, the last line of a file that ends before its group or its last record does (0 when it is empty); -1 for one that
// cannot be read. Line 0 without `cutShort` is a file that is intact.
struct SieLayoutFault {
    int line = 0;
    bool cutShort = false;
    bool IsIntact() const { return line == 0 && !cutShort; }
};
SieLayoutFault FindSieLayoutFault(const QString& path, const SieFileLayout& layout);

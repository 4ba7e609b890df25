#pragma once

// The plain text files that the digital template tools read: Windows-1252, one record a line, fields parted by TAB. Also the small
// text rules that all the tools share. A file that cannot be read is told to the user once, with its path.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

class CElementListHeader;

inline constexpr QStringView cannotReadWarning = u"Kan inte läsa '%s'.";
// What a generator puts in place of a file or section that it could not read.
inline constexpr QStringView fileNotFoundText = u"Filen hittades inte. ";

// The lines of a text file without their line ends (CR LF or LF). None, after the warning, when it cannot be read.
std::optional<QStringList> ReadTextFileLines(const QString& path, QStringView warning = cannotReadWarning);

// Every field, also the empty ones between two TABs and at the end.
QStringList SplitTabFields(QStringView line);
// The field, or an empty text when the line has none there.
QString TabField(const QStringList& fields, int index);
// The field of a column that a tool needs; throws TableFormatError when the column is missing or the line too short.
QString RequiredField(const QStringList& fields, int index, QStringView column);

// White space as the C library knows it: blank, TAB, CR, LF, vertical tab and form feed.
bool IsWhiteSpace(QChar c);
QString TrimTrailingWhiteSpace(QStringView text);
QString TrimLeadingWhiteSpace(QStringView text);
QString TrimWhiteSpace(QStringView text);

// Comparisons that ignore case, as the tools' texts are compared. Equality is the program's own: in the Swedish order, in which V
// equals W.
bool EqualsNoCase(QStringView a, QStringView b);
bool StartsWithNoCase(QStringView text, QStringView start);
bool EndsWithNoCase(QStringView text, QStringView end);
bool ContainsIgnoringCase(QStringView text, QStringView part);
bool IsOneOfNoCase(QStringView text, std::initializer_list<QStringView> texts);

// The leading digits as a decimal number; 0 for a text that does not begin with one.
int LeadingDecimal(QStringView text);

// The target becomes the line when it is empty, else the target, CR LF and the line.
void AppendTemplateLine(QString& target, QStringView line);

// Reads a table file: the first line is the header, every further line loses its trailing white space and is skipped when that
// leaves nothing. False, after the warning, when the file cannot be read.
bool ReadTableFile(const QString& path, const std::function<void(const CElementListHeader& header, const QString& line)>& eachLine);

// A line with fewer fields than a column that a tool needs, or a header without that column: the run stops.
class TableFormatError : public std::exception {
public:
    explicit TableFormatError(QString text) : message(std::move(text)) {}
    const char* what() const noexcept override { return "table format error"; }
    const QString& Message() const { return message; }

private:
    QString message;
};

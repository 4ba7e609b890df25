#pragma once

// The syntax of a line of an SIE file or a tagged text file: #KEYWORD field "quoted field" {group}.

#include "Util/PUtil/values/Int.h"
#include "Util/PUtil/values/Num.h"

#include <QString>

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class CPDate;

// What SieKeywordIndex answers when it has no position in the list to give.
constexpr int SieUnknownKeyword = -1;
constexpr int SieBlockStart = -2; // the line "{"
constexpr int SieBlockEnd = -3;   // the line "}"

constexpr char SieEndOfFileMark = 0x1A;

// Outside quotes, makes each run of blanks and tabs one blank; trims both ends.
QString SieNormalizeLine(QStringView line);

// The same in place, for bytes; answers with the part of them that is now the line.
std::string_view SieNormalizeLine(std::span<char> line);
// The line without the blanks, line breaks and other white space at its end, which normalising takes off too.
std::span<char> SieTrimLineEnd(std::span<char> line);

// Field n as it is written: quotes stay, the braces of a group do not. Field 0 is the keyword with its '#'.
QString SieGetToken(QStringView line, int n, QChar separator = u' ');
// Field n without its quotes and their escapes; empty when missing.
QString SieGetField(QStringView line, int n);
// A missing field gives the invalid state with the value 0.
CLong SieGetFieldLong(QStringView line, int n);
CNum2 SieGetFieldNum2(QStringView line, int n);
// An amount as the format writes it, [-]digits[.digits], for one written with a plus sign ("+40000") or an exponent ("1e4",
// "-1.5E+03"), which the fields above read all the same; none for a text that is no amount.
std::optional<std::string> SieAmountInPlainForm(std::string_view field);
// Whether a field is an amount by its form that is larger than any that can be held, which the fields above read as no amount.
bool SieAmountTooLarge(std::string_view field);
// The position of the line's keyword, in any case, in a tab-separated list of upper-case keywords.
int SieKeywordIndex(QStringView line, QStringView keywords);

// Blanks in place of the characters that would end the record, or the file, in the middle of a field, and of a NUL.
QString SieOnOneLine(QString text);
// As it stands where it reads back as one field: in quotes as SieQuoteText puts it when it holds a blank, a control character or a
// quote, or begins with a brace.
QString SieQuoteField(QStringView text);
// A text that stays one field wherever it stands in a record: always in quotes, or only when it is more or less than a plain word.
QString SieQuoteText(const QString& text);
QString SieQuoteUnlessWord(const QString& text);
QString SieNumberText(const CNum& number);
QString SieNumberTextFromText(const QString& typed);
QString SieDateText(const CPDate& date);
QString SieDateTextFromText(const QString& typed);

// Whether a quote of the line is never closed, so that the rest of it reads as one text.
bool SieHasOpenQuote(QStringView line);

// A line that has been split once, for files of many lines. It answers as the functions above do, but looks into the bytes of the
// CSieFile that filled it, and allocates only for the texts that it is asked for. Use one object for all lines.
class SieLine {
public:
    // Splits a normalised line of Windows-1252 bytes, which must outlive the use of the fields.
    void Assign(std::string_view line);
    // The same for a line as it is read, trimmed at its end (SieTrimLineEnd), which is normalised in place where it must be: a line
    // without a tab or a run of blanks outside quotes, as programs write them, is split as it stands, in the same pass that looks.
    void AssignRead(std::span<char> line);

    // The line as it was split, normalised: Assign splits it again the same.
    std::string_view Text() const { return text; }

    // The keywords are Windows-1252 bytes.
    int KeywordIndex(std::string_view keywords) const;
    int FieldCount() const { return static_cast<int>(tokens.size()); }

    // Bytes: as written, and without the enclosing quotes (escapes stay).
    std::string_view Token(int n) const { return n >= 0 && n < FieldCount() ? tokens[static_cast<size_t>(n)] : std::string_view(); }
    std::string_view Bytes(int n) const;

    QString Field(int n) const;
    // The content of a group with its quotes, such as the object list of a voucher row.
    QString ListField(int n) const;
    bool IsGroup(int n) const;
    // Whether the field is written in braces, as "{}" is too.
    bool IsList(int n) const;

    // From then on, Field cuts a text to this length and ListField gives a longer group as empty, so that no reader takes over more
    // than it can store. LongFields names the fields that this changes on the current line.
    void SetLongestText(qsizetype longest) { longestText = longest; }
    std::vector<int> LongFields() const
    {
        return longestText >= 0 && std::ssize(text) > longestText ? FindLongFields() : std::vector<int>();
    }
    // Whether a quote of the line is never closed: the rest of the line then reads as that one text.
    bool HasOpenQuote() const { return openQuote; }
    // The length of the field as Field would give it uncut.
    qsizetype FieldLength(int n) const;
    CLong FieldLong(int n) const;
    CNum2 FieldNum2(int n) const;
    // The same, and whether the field was the usual amount, [-]digits[.digits] with at most twelve whole digits and two decimals: the
    // reader of a row then need not look through it again for decimals beyond the öre, which none of those has.
    CNum2 FieldNum2(int n, bool& usual) const;

private:
    bool IsTooLong(int n) const;
    std::vector<int> FindLongFields() const;
    // False, where `watch`, at a run of blanks outside quotes, or a blank first, which a normalised line never has.
    bool Split(std::string_view line, bool watch);

    std::string_view text;
    std::vector<std::string_view> tokens;
    bool openQuote = false;
    qsizetype longestText = -1; // no limit
};

#pragma once

// The facts of a filed digital annual report, an XHTML file with inline-XBRL markup: the numeric facts ("ix:nonFraction") and the text
// facts ("ix:nonNumeric"), each in the order of the file. The file is scanned as text for start and end tags, not parsed as XML, so
// that a damaged file still gives what it holds.

#include <QList>
#include <QString>

struct CXBRLNumeric {
    QString contextRef;
    QString name; // without the prefixes of the Swedish taxonomies
    QString unitRef;
    QString decimals;
    QString scale;
    QString format;
    QString sign;  // "-" for a negative fact, whose text shows its amount without the minus
    QString value; // as displayed, digit grouping included; scale and format are not applied

    // The value with the minus of a negative fact, as the file displays it.
    QString SignedValue() const { return sign == u"-" && !value.isEmpty() ? u'-' + value : value; }
    // The signed value in whole units, as the report's cells hold amounts and the lookups give them: a fact in thousands, "4 830"
    // with scale 3, is 4 830 000. A value that is no plain number, or has more decimals than its scale, stays as displayed.
    QString ValueInUnits() const;
};

struct CXBRLNonNumeric {
    QString contextRef;
    QString name;
    QString value;
};

// Which contexts a lookup takes.
enum class PeriodKind { Current = 0, Previous = 1, Any = 2 };

class CXBRLImport {
public:
    // Appends the facts of the file: text facts first, then numeric facts. A file that cannot be read is told, and adds nothing.
    bool ReadFile(const QString& path);
    // Both scans over one document text from its start.
    void ReadText(const QString& document);
    void ScanNonNumeric(int start, const QString& document);
    void ScanNonFraction(int start, const QString& document);
    void AddNonNumeric(const QString& content);
    void AddNumeric(const QString& content);

    // The value of the first numeric fact of that name and period, else of the first such text fact, else an empty text. A negative
    // numeric fact gives its minus.
    QString GetValue(QStringView elementName, PeriodKind period) const;
    // The same for the year that many years before the current one, as the older years of the multi-year overview.
    QString GetValueOfYear(QStringView elementName, int yearsBack) const;
    // The values of every fact of that name and period, numeric facts first, for the members of a tuple.
    QStringList GetAllValues(QStringView elementName, PeriodKind period = PeriodKind::Any) const;
    bool HasValue(QStringView elementName) const { return !GetValue(elementName, PeriodKind::Any).isEmpty(); }
    bool IsEmpty() const { return numerics.isEmpty() && nonNumerics.isEmpty(); }
    // The last file read ends before its document's end tag, as one cut short or holding a NUL byte does.
    bool IsCut() const { return cut; }
    // The last day of the year that the file reports on, as "2025-12-31": the front page's fact of it, else the end of the
    // current-year context. Empty when the file names neither.
    QString GetYearEnd() const;

    const QList<CXBRLNumeric>& Numerics() const { return numerics; }
    const QList<CXBRLNonNumeric>& NonNumerics() const { return nonNumerics; }

private:
    // The value of the first fact, numbers before texts, that the test takes.
    template <typename Fits>
    QString FirstValue(const Fits& fits) const;
    QList<CXBRLNumeric> numerics;
    QList<CXBRLNonNumeric> nonNumerics;
    bool cut = false;
    QString contextYearEnd;
};

// The content of the next element of that tag from the position on: its attributes, the end of its start tag and its inner text.
// The position moves behind its end tag, or becomes -1 when there is no further element. Empty when there is none or it is not closed;
// an element that closes its own start tag has attributes and no text.
QString FindNextElement(const QString& document, QStringView tagName, int& position);
QString GetXBRLAttribute(const QString& content, QStringView attributeName);
// The inner text as the document displays it: its paragraphs and line breaks as lines, its character references as characters; other
// markup stays.
QString GetXBRLElementText(const QString& content);
QString StripTaxonomyPrefixes(QString name);
QString RemoveParagraphTags(QString text);
// The character references of XML and the named ones of XHTML ("&amp;", "&#229;", "&#xE5;", "&auml;", "&nbsp;") as the characters
// they stand for; any other "&" stays as it is.
QString DecodeCharacterReferences(const QString& text);
bool IsPeriodContext(PeriodKind period, QStringView context);

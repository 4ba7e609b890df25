/*
 * Builds an RTF document in memory, and Close writes it to the file in one go. WriteDocumentStart
 * opens the font table, AddFont fills it and WritePageSetup closes it, so they must be called in
 * that order, before any text. A paragraph then runs from BeginParagraph through tab stops, fonts
 * and text to EndParagraph. Two flags remember whether a tab group and a font group are open, so
 * that each opening brace gets its closing one.
 */
#include "Util/PUtil/print/rtf/PRTFFile.h"

#include "Util/Platform/CodePage.h"
#include "Util/Platform/SafeFile.h"

namespace {

// Adds no delimiter after the number, so a caller that lets text follow must add a space.
QByteArray Word(const char* word, int value)
{
    return word + QByteArray::number(value);
}

QByteArray EscapeCharacter(QChar character)
{
    // The gap between Z and a, and what follows z, hold the backslash and the braces, which RTF
    // would read as its own syntax.
    if ((character >= u' ' && character <= u'Z') || (character >= u'a' && character <= u'z'))
        return {1, character.toLatin1()};
    if (const std::optional<char> byte = EncodeChar(character))
        return "\\'" + QByteArray(1, *byte).toHex();
    return Word("\\u", static_cast<qint16>(character.unicode())) + '?';
}

QByteArray Escape(QStringView text)
{
    // One final line break is dropped, as EndParagraph ends the last paragraph: "A\r\nB\r\n" gets
    // a single \par, between A and B.
    if (text.endsWith(u"\r\n"))
        text.chop(2);
    QByteArrayList paragraphs;
    for (const QStringView paragraph : text.split(u"\r\n")) {
        QByteArray& escaped = paragraphs.emplace_back();
        for (const QChar character : paragraph)
            escaped += EscapeCharacter(character);
    }
    return paragraphs.join("\\par \r\n");
}

QByteArray StyleWords(FontStyles style)
{
    constexpr std::pair<FontStyle, const char*> words[] = {
        {FontStyle::Bold, "\\b"}, {FontStyle::Italic, "\\i"}, {FontStyle::Underline, "\\ul"}, {FontStyle::StrikeOut, "\\strike"}};
    QByteArray result;
    for (const auto& [flag, word] : words) {
        if (style.testFlag(flag))
            result += word;
    }
    return result;
}

} // namespace

QByteArray FormatRtfField(const QByteArray& instruction)
{
    return "{\\field{\\*\\fldinst " + instruction + "}}";
}

CPRTFFile::CPRTFFile() = default;

CPRTFFile::~CPRTFFile() = default;

bool CPRTFFile::Open(const QString& path)
{
    bytes.clear();
    file = std::make_unique<SafeFile>(path);
    return !file->Failed();
}

bool CPRTFFile::Close()
{
    // Moved out, so the file is let go whether or not the writing succeeds, and a second Close
    // answers false.
    const std::unique_ptr<SafeFile> closing = std::move(file);
    return closing && closing->Write(bytes) && closing->Commit();
}

void CPRTFFile::WriteDocumentStart()
{
    nextFontNumber = 0;
    fontGroupOpen = tabGroupOpen = pageHeaderWritten = false;
    bytes += "{\\rtf1\\ansi{\\fonttbl";
}

void CPRTFFile::AddFont(const QString& face)
{
    const bool roman = face.compare(u"Times New Roman", Qt::CaseInsensitive) == 0;
    // Fonts are numbered from 0 in the order of the calls, and SetFont refers to these numbers, so
    // the fonts must be added in the order of the caller's own indexes.
    bytes += Word("{\\f", nextFontNumber++) + (roman ? "\\froman " : "\\fswiss ") + Escape(face) + ";}\r\n";
}

void CPRTFFile::WritePageHeader(const QString& company, const QString& orgNo)
{
    // A header belongs to the section in which it stands, so the new section comes first.
    if (!company.isEmpty())
        bytes += R"(\sect\sectd \pgnrestart\pgnstarts1)";
    WriteHeaderGroup(company, orgNo, company.isEmpty() ? QByteArray() : FormatRtfField("PAGE"));
}

void CPRTFFile::WriteHeaderGroup(const QString& company, const QString& orgNo, const QByteArray& pageField)
{
    // The two tabs take the page field past the centred stop to the right-aligned one at 9072
    // twips, about 16 cm.
    bytes += R"({\header\pard\fs22 \ql\ri0\tqc\tx4536\tqr\tx9072\adjustright\rin0 \b )" + Escape(company) + R"( \b0 \tab\tab )" +
             pageField + R"(\par \n )" + Escape(orgNo) + R"(\par})";
    bytes += "\r\n";
}

void CPRTFFile::WritePageSetup(QSize paper, QMargins margins)
{
    // The first brace closes the font table that WriteDocumentStart opened.
    bytes += Word("}\\paperw", paper.width()) + Word("\\paperh", paper.height()) + Word("\\margl", margins.left()) +
             Word("\\margr", margins.right()) + Word("\\margt", margins.top()) + Word("\\margb", margins.bottom()) + "\r\n\\sectd \\plain ";
    // The section's header, on every page, before the first text.
    if (headerPages == HeaderPages::Every && !std::exchange(pageHeaderWritten, true))
        WriteHeaderGroup(headerCompany, headerOrgNo, {});
}

void CPRTFFile::WriteDocumentEnd()
{
    EndFontGroup();
    bytes += '}';
}

// For a header on every page this must be called before WritePageSetup, which writes it.
// WriteDocumentStart leaves these texts as they are.
void CPRTFFile::SetHeaderTexts(const QString& company, const QString& orgNo, HeaderPages pages)
{
    headerCompany = company;
    headerOrgNo = orgNo;
    headerPages = pages;
}

void CPRTFFile::PageBreak()
{
    // If no header has been written yet, the first call writes it instead of \page; with a company
    // name its \sect starts the new page. Later calls write a plain page break.
    if (std::exchange(pageHeaderWritten, true))
        bytes += "\r\n\\page \r\n";
    else
        WritePageHeader(headerCompany, headerOrgNo);
}

void CPRTFFile::BeginParagraph(int spaceBefore)
{
    // \pard also clears the previous paragraph's tab stops, so AddTabStop must come after it.
    bytes += "\\pard ";
    if (spaceBefore > 0)
        bytes += Word("\\sb", spaceBefore) + ' ';
}

void CPRTFFile::AddTabStop(int twips, HorizontalAlign align, TabStop which)
{
    if (!std::exchange(tabGroupOpen, true)) {
        // A table leaves a font group open, whose end would otherwise take the tab stops with it.
        EndFontGroup();
        bytes += '{';
    }
    bytes += Word(align == HorizontalAlign::Right ? "\\tqr\\tx" : align == HorizontalAlign::Center ? "\\tqc\\tx" : "\\tx", twips);
    // The space ends the control word, so that text after it is not read as part of it.
    if (which == TabStop::Last)
        bytes += ' ';
}

void CPRTFFile::SetFont(int fontNumber, int points, FontStyles newStyle)
{
    style = newStyle.setFlag(FontStyle::StrikeOut, false);
    // With -1, which CFontNameCollection::Find answers on a system without fonts, only the style
    // changes and an open font group stays open.
    if (fontNumber == -1)
        return;
    EndFontGroup();
    // \fs counts half points: 11 points become \fs22.
    bytes += Word("{\\f", fontNumber) + Word("\\fs", points * 2) + ' ';
    fontGroupOpen = true;
}

void CPRTFFile::WriteTab()
{
    bytes += "\\tab ";
}

void CPRTFFile::WriteText(const QString& text)
{
    const QByteArray prefix = StyleWords(style);
    // Raw text keeps its backslashes and braces, so that RTF code such as a field takes effect;
    // its braces must balance.
    const QByteArray body = textKind == TextKind::Raw ? EncodeText(text) : Escape(text);
    // The braces confine the style to this text, so nothing has to switch it off afterwards.
    bytes += prefix.isEmpty() ? body : '{' + prefix + ' ' + body + '}';
}

void CPRTFFile::EndParagraph()
{
    bytes += "\\par ";
    // A font group opened after the tab stops lies inside the tab group. With both open two braces
    // are written, the first closing the font group and the second the tab group.
    if (std::exchange(tabGroupOpen, false))
        bytes += '}';
    EndFontGroup();
    bytes += "\r\n";
}

void CPRTFFile::EndFontGroup()
{
    if (std::exchange(fontGroupOpen, false))
        bytes += '}';
}

/*
 * Escapes text one UTF-16 unit at a time: markup characters first, then, if asked for, those above
 * '~'.
 */
#include "Util/PUtil/values/XmlEscape.h"

namespace {

/// Nothing for a character that is written as it stands.
QStringView MarkupEntity(QChar character)
{
    switch (character.unicode()) {
    case u'\t': return u"&#x9;";
    case u'\n': return u"&#xA;";
    case u'\r': return u"&#xD;";
    case u'&': return u"&amp;";
    case u'\'': return u"&#x27;";
    case u'<': return u"&lt;";
    case u'>': return u"&gt;";
    default: return {};
    }
}

// The Latin-1 letters and signs get decimal entities, so 'é' becomes "&#233;"; characters without
// a case here stay as they are.
QString NonAsciiEntity(QChar character)
{
    if (character == u'€')
        return QStringLiteral("&#x20AC;");
    if (character == QChar::Nbsp)
        return QStringLiteral(" ");
    if (character >= u'¡' && character <= u'ÿ')
        return QStringLiteral("&#%1;").arg(int(character.unicode()));
    return character;
}

} // namespace

QString EscapeXmlText(QStringView text, XmlApostrophes apostrophes, XmlNonAscii nonAscii)
{
    // The inside is escaped with EscapeAll, so this goes one level deep: 'it's' keeps its outer
    // apostrophes and gets "&#x27;" within. The length test keeps a lone apostrophe from counting
    // as both ends.
    if (apostrophes == XmlApostrophes::KeepEnclosing && text.size() >= 2 && text.startsWith(u'\'') && text.endsWith(u'\''))
        return u'\'' + EscapeXmlText(text.sliced(1).chopped(1), XmlApostrophes::EscapeAll, nonAscii) + u'\'';

    QString escaped;
    escaped.reserve(text.size());
    for (const QChar character : text) {
        // Tab and line breaks must be caught here, before the last branch drops what lies below
        // the space.
        if (const QStringView entity = MarkupEntity(character); !entity.isEmpty())
            escaped += entity;
        else if (nonAscii == XmlNonAscii::AsEntities && character > u'~')
            escaped += NonAsciiEntity(character);
        else if (character >= u' ')
            escaped += character;
    }
    return escaped;
}

#pragma once

// Texts on their way out of XML and into HTML. EscapeXmlText is in values/XmlEscape.h.

#include <QString>

// Decodes numeric entities, &amp;, &lt; and &gt;. A tab becomes a blank; other control characters but the line feed are dropped.
QString UnescapeXmlText(QStringView text);

// Turns the @ codes of a formatted text into HTML.
QString MarkupToHtml(QStringView markup);

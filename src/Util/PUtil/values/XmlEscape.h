// Escaping of text for XML, shared by the machine form of Format and the XML writer.
#pragma once

#include <QString>

enum class XmlApostrophes { EscapeAll, KeepEnclosing };
enum class XmlNonAscii { Keep, AsEntities };

/// Double quotes stay, as attributes are written between apostrophes. Control characters that XML cannot hold are dropped.
QString EscapeXmlText(QStringView text, XmlApostrophes apostrophes = XmlApostrophes::EscapeAll, XmlNonAscii nonAscii = XmlNonAscii::Keep);

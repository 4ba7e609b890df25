#pragma once

#include "Util/PUtil/values/XmlEscape.h"

#include <initializer_list>

class CNum;
class CPDate;
class CPDateTime;
class CPTime;

// Whether an empty value becomes a nil element while the writer is in nil mode.
enum class XmlNil { Never, WhenEmpty };

struct XmlAttribute {
    QStringView name;
    QStringView value;
};

enum class XmlEmptyAttributes { Write, Skip };

// Builds XML as text. Every call appends; the order of the calls makes the structure, and nothing checks it.
class CPXMLWriter {
public:
    // Begins with the prolog in angle brackets.
    static CPXMLWriter WithProlog(QStringView prolog = u"?xml version='1.0'?");

    void ResetSettings();
    void Append(QStringView raw) { text += raw; }
    void Append(QChar raw) { text += raw; }

    // The start tag stays open for attributes until EndStartTag, or until EndElement closes it as an empty element.
    void BeginElement(QStringView name);
    void EndStartTag();
    void EndElement(QStringView name);

    void WriteElement(QStringView name, QStringView value, XmlNil nil = XmlNil::Never);
    void WriteElementInt(QStringView name, int value);
    void WriteElementNum(QStringView name, const CNum& value);
    void WriteElementDate(QStringView name, const CPDate& value);
    void WriteElementDateTime(QStringView name, const CPDateTime& value);
    void WriteElementWithAttributes(QStringView name, std::initializer_list<XmlAttribute> attributes, QStringView content,
                                    XmlEmptyAttributes empty = XmlEmptyAttributes::Write);
    void WriteElementCData(QStringView name, QStringView value);
    void WriteElementCDataHtml(QStringView name, QStringView markup);
    void WriteParameter(QStringView name, QStringView value);
    void WriteParameterCData(QStringView name, QStringView value);

    void WriteAttribute(QStringView name, QStringView value);
    void WriteAttributeRaw(QStringView name, QStringView value);
    void WriteAttributeChar(QStringView name, QChar value);
    void WriteAttributeInt(QStringView name, int value);
    void WriteAttributeBool(QStringView name, bool value);
    void WriteAttributeDate(QStringView name, const CPDate& value);
    void WriteAttributeTime(QStringView name, const CPTime& value);
    void WriteAttributeDateTime(QStringView name, const CPDate& date, const CPTime& time);
    void WriteAttributeNum(QStringView name, const CNum& value);

    QString text;
    XmlApostrophes apostrophes = XmlApostrophes::EscapeAll; // of element content
    XmlNonAscii nonAscii = XmlNonAscii::Keep;
    bool nilMode = false;

private:
    void FinishElement(QStringView name, QStringView content);
};

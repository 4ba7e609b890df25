#include "Util/PUtil/files/PXMLWriter.h"

#include "Util/PUtil/files/XmlText.h"
#include "Util/PUtil/values/Num.h"
#include "Util/PUtil/values/PDateTime.h"
#include "Util/PUtil/values/StrUtil.h"

namespace {

QString CData(QStringView value)
{
    return QLatin1String("<![CDATA[") + value.toString().replace(QLatin1String("]]>"), QLatin1String("]]]]><![CDATA[>")) +
           QLatin1String("]]>");
}

QString NumberText(const CNum& number)
{
    return number.ToText(NumberMode::Plain, u'.');
}

QString TimeText(const CPTime& time)
{
    return time.ToString(TimeStyle::PaddedSeconds, u':');
}

} // namespace

CPXMLWriter CPXMLWriter::WithProlog(QStringView prolog)
{
    CPXMLWriter writer;
    writer.text = u'<' + prolog.toString() + u'>';
    return writer;
}

void CPXMLWriter::ResetSettings()
{
    apostrophes = XmlApostrophes::EscapeAll;
    nonAscii = XmlNonAscii::Keep;
    nilMode = false;
}

void CPXMLWriter::BeginElement(QStringView name)
{
    text.append(u'<').append(name);
}

void CPXMLWriter::EndStartTag()
{
    Append(u">\r\n");
}

void CPXMLWriter::EndElement(QStringView name)
{
    const QStringView written = TrimmedView(QStringView(text).mid(1));
    if (written.isEmpty())
        return;
    if (written.back() == u'>')
        text.append(u"</").append(name).append(u">\r\n");
    else
        Append(u"/>\r\n");
}

void CPXMLWriter::FinishElement(QStringView name, QStringView content)
{
    text.append(u'>').append(content).append(u"</").append(name).append(u">\r\n");
}

void CPXMLWriter::WriteElement(QStringView name, QStringView value, XmlNil nil)
{
    BeginElement(name);
    if (nilMode && nil == XmlNil::WhenEmpty && value.isEmpty())
        WriteAttribute(u"xsi:nil", u"true");
    FinishElement(name, EscapeXmlText(value, apostrophes, nonAscii));
}

void CPXMLWriter::WriteElementInt(QStringView name, int value)
{
    WriteElement(name, QString::number(value));
}

void CPXMLWriter::WriteElementNum(QStringView name, const CNum& value)
{
    WriteElement(name, NumberText(value), XmlNil::WhenEmpty);
}

void CPXMLWriter::WriteElementDate(QStringView name, const CPDate& value)
{
    WriteElement(name, value.HasDate() ? value.ToString() : QString(), XmlNil::WhenEmpty);
}

void CPXMLWriter::WriteElementDateTime(QStringView name, const CPDateTime& value)
{
    WriteElement(name, value.Format(u"%mT"), value.HasValue() ? XmlNil::Never : XmlNil::WhenEmpty);
}

void CPXMLWriter::WriteElementWithAttributes(QStringView name, std::initializer_list<XmlAttribute> attributes, QStringView content,
                                             XmlEmptyAttributes empty)
{
    BeginElement(name);
    for (const XmlAttribute& attribute : attributes) {
        if (empty == XmlEmptyAttributes::Write || !attribute.value.isEmpty())
            WriteAttribute(attribute.name, attribute.value);
    }
    FinishElement(name, EscapeXmlText(content, apostrophes, nonAscii));
}

void CPXMLWriter::WriteElementCData(QStringView name, QStringView value)
{
    text += QStringLiteral("<%1>%2</%1>").arg(name, CData(value));
}

void CPXMLWriter::WriteElementCDataHtml(QStringView name, QStringView markup)
{
    WriteElementCData(name, MarkupToHtml(markup));
}

void CPXMLWriter::WriteParameter(QStringView name, QStringView value)
{
    WriteElementWithAttributes(u"parameter", {{u"name", name}}, value);
}

void CPXMLWriter::WriteParameterCData(QStringView name, QStringView value)
{
    BeginElement(u"parameter");
    WriteAttribute(u"name", name);
    FinishElement(u"parameter", CData(value));
}

void CPXMLWriter::WriteAttributeRaw(QStringView name, QStringView value)
{
    text.append(u' ').append(name).append(u"='").append(value).append(u'\'');
}

void CPXMLWriter::WriteAttribute(QStringView name, QStringView value)
{
    WriteAttributeRaw(name, EscapeXmlText(value, XmlApostrophes::EscapeAll, nonAscii));
}

void CPXMLWriter::WriteAttributeChar(QStringView name, QChar value)
{
    WriteAttribute(name, QStringView(&value, 1));
}

void CPXMLWriter::WriteAttributeInt(QStringView name, int value)
{
    WriteAttributeRaw(name, QString::number(value));
}

void CPXMLWriter::WriteAttributeBool(QStringView name, bool value)
{
    WriteAttributeInt(name, value ? 1 : 0);
}

void CPXMLWriter::WriteAttributeDate(QStringView name, const CPDate& value)
{
    WriteAttributeRaw(name, value.ToString());
}

void CPXMLWriter::WriteAttributeTime(QStringView name, const CPTime& value)
{
    WriteAttributeRaw(name, TimeText(value));
}

void CPXMLWriter::WriteAttributeDateTime(QStringView name, const CPDate& date, const CPTime& time)
{
    QString value;
    if (date.HasValue()) {
        value = date.ToString();
        if (time.HasValue())
            value += u'T' + TimeText(time);
    }
    WriteAttributeRaw(name, value);
}

void CPXMLWriter::WriteAttributeNum(QStringView name, const CNum& value)
{
    WriteAttributeRaw(name, NumberText(value));
}

/*
 * Converts a command between its XML text and a list of parameters with an optional data text.
 * Writing puts the parameters into one field of type "Kommando" and the data into a second of type
 * "Data". Reading collects parameters from every field that is not of type "Data", in document
 * order.
 */
#include "closing/mapping/CommandDocument.h"

#include "Util/PUtil/files/PXMLWriter.h"
#include "closing/mapping/AccountingXml.h"

namespace {

void BeginField(CPXMLWriter& writer, QStringView type)
{
    writer.BeginElement(u"field");
    writer.WriteAttribute(u"type", type);
    writer.EndStartTag();
}

CommandDocument::Parameter ReadParameter(XmlNode node)
{
    return {QString::fromUtf8(node.attribute("name").value()), QString::fromUtf8(node.child_value())};
}

} // namespace

CommandDocument CommandDocument::Named(QStringView command)
{
    return CommandDocument().Add(u"Namn", command);
}

CommandDocument CommandDocument::FromXml(const QString& xml)
{
    pugi::xml_document document;
    LoadXmlText(document, xml);
    CommandDocument result;
    for (const XmlNode field : document.child("document").children("field")) {
        if (qstrcmp(field.attribute("type").value(), "Data") == 0) {
            // The first child is taken whatever its name. An empty "Data" field still sets data,
            // with empty name and value, and a later such field replaces an earlier one.
            result.data = ReadParameter(field.first_child());
            continue;
        }
        for (const XmlNode parameter : field.children("parameter"))
            result.parameters.append(ReadParameter(parameter));
    }
    return result;
}

QString CommandDocument::ToXml() const
{
    CPXMLWriter writer;
    writer.Append(xmlDeclaration);
    writer.BeginElement(u"document");
    writer.WriteAttributeRaw(u"version", u"1");
    writer.EndStartTag();
    BeginField(writer, u"Kommando");
    for (const auto& [name, value] : parameters)
        writer.WriteParameter(name, value);
    writer.EndElement(u"field");
    if (data) {
        BeginField(writer, u"Data");
        // As CDATA the value can itself be XML, such as a list of accounts, without its elements
        // becoming part of the envelope.
        writer.WriteParameterCData(data->name, data->value);
        writer.EndElement(u"field");
    }
    writer.EndElement(u"document");
    return writer.text;
}

CommandDocument& CommandDocument::Add(QStringView name, QStringView value)
{
    // A name that is already there is not replaced: both are written, and Find gives the first.
    parameters.append({name.toString(), value.toString()});
    return *this;
}

CommandDocument& CommandDocument::SetData(QStringView name, QStringView value)
{
    data = Parameter{name.toString(), value.toString()};
    return *this;
}

std::optional<QString> CommandDocument::Find(QStringView name) const
{
    for (const Parameter& parameter : parameters) {
        if (parameter.name == name)
            return parameter.value;
    }
    return std::nullopt;
}

// Use Find where a missing parameter must be told from an empty one.
QString CommandDocument::Value(QStringView name) const
{
    return Find(name).value_or(QString());
}

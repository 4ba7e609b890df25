#pragma once

#include <QHash>
#include <QString>

#include <exception>

#include <pugixml.hpp>

// A node of a reader's document; false when empty. It is good until the reader loads again or goes away.
using XmlNode = pugi::xml_node;

// Reads one XML document, and picks its nodes by XPath or by walking. The reading operations are about the current node.
// In a path, the prefix "dns" stands for the document's default namespace. Nothing outside the document is ever fetched.
class CPXMLReader {
public:
    // False, without a message, for a document that cannot be read or is not well-formed.
    bool LoadFile(const QString& path);
    // Strips xsi:nil markings first. Without declarations (xmlns:a="urn:a" ...) for the prefixes of paths, the text's own are used.
    bool Load(const QString& xml, const QString& namespaces = {});
    // Loads the text as it stands, and takes no declarations from it.
    bool LoadBSTR(const QString& xml, const QString& namespaces = {});

    // Makes the first match, or nothing, the current node. A faulty path is shown to the user and changes nothing.
    bool SelectNode(const QString& path);
    // A node that is found becomes the current one.
    XmlNode GetFirstChild();
    XmlNode GetNextSibling(XmlNode node);
    XmlNode GetCurrentNode() const { return current.node(); }

    QString GetNodeName() const;
    // The text of the node and all below it, trimmed.
    QString GetNodeText() const;
    QString GetAttribute(const QString& name) const;

    static QString BuildSelectionNamespaces(const QString& xml);
    static XmlNode GetFirstChildNoComment(XmlNode node);
    static XmlNode GetNextSiblingNoComment(XmlNode node);

private:
    bool Parse(const QString& xml);
    void SetSelectionNamespaces(const QString& declarations);
    XmlNode MakeCurrent(XmlNode node);

    pugi::xml_document document;
    pugi::xpath_node current;
    QHash<QString, QString> namespaceOfPrefix;
};

// The message of an exception, which may be null.
QString GetExceptionText(const std::exception* exception);

// The text of a node whose UTF-8 bytes were read as Windows-1252; empty when they are not UTF-8.
QString GetNodeTextFromUtf8(XmlNode node);

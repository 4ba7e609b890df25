/*
 * Cuts a path into tokens with one regular expression and joins them again, replacing the name
 * tests that need a namespace and copying the rest as written. Whether a name is a test or an
 * operator depends on what came before it, so the loop carries that as a flag from token to token.
 */
#include "Util/PUtil/files/XPathNamespaces.h"

#include <QRegularExpression>

#include <stdexcept>

namespace {

QString NameTest(const QString& prefix, const QString& localName, const QHash<QString, QString>& namespaceOfPrefix)
{
    // XML itself reserves this prefix, so it needs no entry in the table.
    if (prefix == u"xml")
        return prefix + u':' + localName;
    if (!prefix.isEmpty() && !namespaceOfPrefix.contains(prefix))
        throw std::runtime_error(QStringLiteral("Namnområdesprefixet '%1' är inte deklarerat.").arg(prefix).toStdString());
    // With the prefix a standing for urn:x, a:Post becomes
    // *[namespace-uri()='urn:x'][local-name()='Post'], and a:* gets the first condition alone.
    QString test = QStringLiteral("*[namespace-uri()='%1']").arg(namespaceOfPrefix.value(prefix));
    if (localName != u"*")
        test += QStringLiteral("[local-name()='%1']").arg(localName);
    return test;
}

} // namespace

QString ResolveXPathNamespaces(const QString& path, const QHash<QString, QString>& namespaceOfPrefix)
{
    // The order of the alternatives matters: quoted texts come first, so names inside them are
    // left alone, and the final dot takes any other character, so nothing is lost.
    static const QRegularExpression tokens(QStringLiteral(R"((?<value>'[^']*'|"[^"]*"|[\d.]+|[\])]))"
                                                          R"(|(?:(?<prefix>[\pL_][\pL\d_.-]*):)?(?<name>[\pL_][\pL\d_.-]*|\*))"
                                                          R"((?<call>\s*(?:\(|::))?|.)"),
                                           QRegularExpression::DotMatchesEverythingOption);
    QString resolved;
    bool afterOperand = false; // where a name or a star is an operator: and, or, div, mod, *
    for (const QRegularExpressionMatch& token : tokens.globalMatch(path)) {
        const QString prefix = token.captured(u"prefix");
        const QString name = token.captured(u"name");
        const bool isNameTest = !name.isEmpty() && !afterOperand && token.captured(u"call").isEmpty();
        const bool matchesAnyName = prefix.isEmpty() && name == u"*";
        resolved += isNameTest && !matchesAnyName ? NameTest(prefix, name, namespaceOfPrefix) : token.captured();
        // Blanks leave the flag as it is. In "a * b" the star follows an operand and is copied as
        // an operator, which makes b a name test again.
        if (!token.capturedView().front().isSpace())
            afterOperand = isNameTest || !token.captured(u"value").isEmpty();
    }
    return resolved;
}

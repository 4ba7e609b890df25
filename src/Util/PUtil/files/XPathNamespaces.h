#pragma once

#include <QHash>
#include <QString>

// The XPath engine compares names as they are written. This rewrites each name in a path into a test of its namespace and local
// name, so that prefixes mean what the table says and a name without one means no namespace.
// Throws std::runtime_error for a prefix that the table lacks.
QString ResolveXPathNamespaces(const QString& path, const QHash<QString, QString>& namespaceOfPrefix);

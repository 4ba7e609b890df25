#pragma once

#include <QString>
#include <QStringList>

// The group template of the consolidation program for one written annual-report template: each document with an id, nested as in
// the template, its alternatives that have table rows, and each row with a link reference "<document id>.<n>", where n counts the
// document's different row texts in order, so that a row keeps its reference in every alternative.
QString WriteGroupTemplate(const QStringList& templateLines, bool k3);

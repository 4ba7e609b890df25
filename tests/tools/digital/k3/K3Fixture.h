#pragma once

// A small K3 definition, section file, metadata table and reference account plan, written by hand, and the base chart that goes with
// them. They hold the shapes that the generator handles: the management report, a note with opening and closing balances, a tuple, the
// principle alternatives, a depreciation principle, and the documents that fixed sections replace.

#include "digital/k3/K3TemplateBuilder.h"
#include "support/TestFiles.h"

// A document of the definition around the given parts.
QString DefinitionDocument(QStringView id, QStringView type, QStringView header, int level, const QString& parts);
// Pieces of a definition.
QString Cell(QStringView text, QStringView type = {}, QStringView id = {});
QString Row(QStringView type, const QString& cells, QStringView id = {});
QString Columns(std::initializer_list<QStringView> periods);
QString TablePart(QStringView id, QStringView header, const QString& columns, const QString& rows);
QString TextPart(QStringView id, QStringView header);
QString HeadingPart(QStringView id, QStringView header);
// A text cell and two amount cells of one id, for the current and the previous year.
QString AmountRow(QStringView text, QStringView id, QStringView type = u"Amount", QStringView rowType = u"Data");
extern const QString yearColumns;

// The definition file around the given documents.
QString DefinitionFile(const QString& documents);

extern const QString exampleDefinition;
extern const QString exampleSections;
extern const QString exampleMeta;
extern const QString exampleAccountPlan;
extern const QList<int> exampleBaseChart;

// The inputs of a builder, from the texts above.
K3BuilderInputs ExampleInputs();
QList<CK3Dokument> ReadDefinition(const TempFolder& folder, const QString& xml);

// Writes the four files into the folder: the section file, the definition and the metadata table in "mall", the account plan in
// "plan". Answers the arguments that point the tool at them.
QStringList WriteExampleInputs(const TempFolder& folder);

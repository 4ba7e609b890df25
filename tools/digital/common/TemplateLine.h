#pragma once

// One element line of a table file of the digital templates ("DigitalMall_noter.txt" and its kin), the section files with their
// "#START" and "#END" markers, and where the generators find their input files.

#include "report/annual/control/ReportTranslation.h"

#include <QString>
#include <QStringList>

#include <array>

class CElementListHeader;
struct ClosingSettings;

// Where the inputs lie: a folder given to the tool, or else the program's "mall".
void SetDigitalInputFolder(const QString& folder);
QString GetDigitalTemplatePath(QStringView fileName);

// The section of "TemplateK3Digital.txt" or "TemplateK2Digital.txt"; fileNotFoundText, after the warning, when the file cannot be read.
QString ReadTemplateSection(bool k3, QStringView sectionName, bool* found = nullptr);
QString ReadK2TemplateSection(QStringView sectionName);
QString ReadK3TemplateSection(QStringView sectionName);
// The section of a text's lines that opens at the line #START "name" and runs to the first line #END, every line followed by CR LF.
// The marker lines are compared whole, without regard to case. found tells whether the section opened; one that never does is empty.
QString TemplateSection(const QStringList& lines, QStringView sectionName, bool* found = nullptr);

// Both phrase files of the template folder, lower-cased: "ardoctexts.mal", then "TranslateBrRr.mal", whose phrases win.
PhraseMap LoadTemplatePhrases();

bool ParseBoolText(QStringView text);

class CTemplateLine {
public:
    static constexpr int titleColumns = 6;

    QString Id;
    std::array<QString, titleColumns> RowTitle;
    QString ElementName;
    QString StandardTitle;
    int Level = -1; // of the last row title that is not empty
    bool Abstract = false;
    QString DataType;

    // Throws TableFormatError when a column is missing from the header or beyond the line's fields.
    void Parse(const CElementListHeader& header, const QString& line);
    // Keeps the id and the data type.
    void Reset();

    QString GetRowTitle() const;
    // Level TAB characters.
    QString GetIndent() const;
    bool HasLevel() const { return Level != -1; }
    int GetLevelPlusOne() const { return Level + 1; }
    // The tuple test needs the closing's rule set.
    bool IsTuple(const ClosingSettings& closing) const;
    bool IsTextItem() const;
    bool IsTextOrTuple(const ClosingSettings& closing) const;
    bool IsKnownItemType(const ClosingSettings& closing) const;
};

// False at the first line whose id is below 1. A file that cannot be read is told, and answers false.
bool CheckTemplateTableIds(const QString& path);

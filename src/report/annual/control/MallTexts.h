#pragma once

// The standard text of a statement row and what the row holds, from "k3malltexts.mal": lines of element name, text key, standard
// text and meaning, separated by tabs. The dialog that changes a row's text shows them.

#include <QHash>
#include <QString>

inline constexpr QStringView mallTextsFileName = u"k3malltexts.mal";

namespace MallTextsHandler {
// By "element name TAB text key", the value "standard text TAB meaning". A later line wins.
using Table = QHash<QString, QString>;

// The texts of a file of the template folder, read at the first lookup and again while they are empty. A file that is missing or
// cannot be read is told at each of those lookups, by its name and what to do.
class CMallTexts {
public:
    explicit CMallTexts(QStringView name) : fileName(name.toString()) {}
    bool Lookup(const QString& elementName, const QString& textKey, QString& standardText, QString& meaning);

private:
    QString fileName;
    Table table;
};
} // namespace MallTextsHandler

// A file that cannot be read is told, and leaves the table as it was.
bool LoadMallTexts(const QString& path, MallTextsHandler::Table& table);
// Reads the shipped file the first time, and again while it has given nothing. False, with the texts untouched, for an unknown row.
bool LookupMallText(const QString& elementName, const QString& textKey, QString& standardText, QString& meaning);

struct StandardText {
    QString text;
    QString meaning;
};
// An empty key stands for the element name. Both are empty for an unknown row.
StandardText LookupStandardText(const QString& elementName, const QString& textKey);

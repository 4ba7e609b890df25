#pragma once

// What a closing can store of a text that comes from outside: a file that is imported, or a paste. Its data file holds no text longer
// than CPCacheFile::longestStoredText, and a longer one would make every later save fail. A reader measures each text before the
// closing takes it over; what is too long is cut to the longest that is stored, and the user is told once where each cut text stood.

#include <QString>
#include <QStringList>

bool FitsStoredText(QStringView text);
// The text, or its first CPCacheFile::longestStoredText characters.
QString CutToStoredText(QString text);

class StoredTextCuts {
public:
    // The text as it can be stored. `where` names its place for the user, such as a file's name or "konto 1930"; the text's
    // beginning is shown after it.
    QString Fit(QString text, QStringView where);
    bool IsEmpty() const { return places.isEmpty(); }
    const QStringList& Places() const { return places; }
    // Empty when nothing was cut.
    QString Message() const;
    // Shows the message, when something was cut.
    void Tell() const;

private:
    QStringList places;
};

#pragma once

// Turns expanded sources into the report language. The English is taken out of them and gathered as one phrase list.

#include "Expander.h"

#include <QMap>
#include <QStringList>

class TemplateWriter {
public:
    QStringList Write(const std::vector<SourceLine>& source);
    // The phrases of all that has been written, as Swedish, a tab and English.
    QStringList PhraseList() const;

private:
    QString TakeEnglish(const QString& text, const SourceLine& line);
    QString TakeEnglishFromStrings(const SourceLine& line);

    QMap<QString, QString> phrases;
};

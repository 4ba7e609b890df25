#include "Util/PUtil/files/StoredText.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/Platform/Prompt.h"

namespace {

// A file with thousands of long texts is told of by its first few.
constexpr qsizetype placesNamed = 10;
// Of each, so much that the user finds it.
constexpr qsizetype textShown = 40;

} // namespace

bool FitsStoredText(QStringView text)
{
    return text.size() <= CPCacheFile::longestStoredText;
}

QString CutToStoredText(QString text)
{
    if (!FitsStoredText(text)) {
        qsizetype length = CPCacheFile::longestStoredText;
        // A character of two halves is kept whole or not at all.
        if (text[length - 1].isHighSurrogate())
            --length;
        text.truncate(length);
    }
    return text;
}

QString StoredTextCuts::Fit(QString text, QStringView where)
{
    if (FitsStoredText(text))
        return text;
    places.append(QStringLiteral("%1: \"%2...\"").arg(where, text.first(textShown).simplified()));
    return CutToStoredText(std::move(text));
}

QString StoredTextCuts::Message() const
{
    if (places.isEmpty())
        return {};
    QStringList named = places.first(std::min(places.size(), placesNamed));
    if (places.size() > placesNamed)
        named.append(QStringLiteral("och %1 till").arg(places.size() - placesNamed));
    return QStringLiteral("%1 var längre än de %2 tecken som ett vallkor kan spara och har kortats:\n\n%3")
        .arg(places.size() == 1 ? QStringLiteral("En text") : QStringLiteral("%1 texter").arg(places.size()),
             CNum0(static_cast<int>(CPCacheFile::longestStoredText)).ToText(NumberMode::Grouped), named.join(u'\n'));
}

void StoredTextCuts::Tell() const
{
    if (!places.isEmpty())
        PMessageBoxWarning(Message());
}

/*
 * Treats a text as a list of fields between separators, numbered from 0. Reading, removing and
 * replacing one field rest on FindField, which returns a view whose address gives the field's
 * place in the text; counting and splitting rest on Fields. The two differ for an empty text:
 * FindField sees one empty field there, Fields none. The variants for a character or a numbered
 * string only convert their arguments.
 */
#include "Util/PUtil/values/Tokens.h"

#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/StringTable.h"

namespace {

/// A null character is no separator.
QStringView AsSeparator(const QChar& character)
{
    // The view points at the caller's character, which is why it is taken by reference and must
    // outlive the view.
    return {&character, character.isNull() ? 0 : 1};
}

/// The field as a view into the text.
std::optional<QStringView> FindField(QStringView text, int index, QStringView separator)
{
    if (index < 0 || separator.isEmpty())
        return std::nullopt;
    // Each round cuts off one field with its separator. For index 1 of "a,b,c" the text becomes
    // "b,c", and the part before the next comma is "b".
    for (; index > 0; --index) {
        const qsizetype end = text.indexOf(separator);
        if (end < 0)
            return std::nullopt;
        text = text.sliced(end + separator.size());
    }
    // In the last field indexOf gives -1, for which left returns the whole rest.
    return text.left(text.indexOf(separator));
}

QList<QStringView> Fields(QStringView text, QStringView separator, TrailingEmpty trailing = TrailingEmpty::Keep)
{
    if (text.isEmpty() || separator.isEmpty())
        return {};
    QList<QStringView> fields = text.split(separator);
    // Only empty fields at the end go: "a,,b,," becomes a, an empty field and b.
    while (trailing == TrailingEmpty::Drop && !fields.isEmpty() && fields.last().isEmpty())
        fields.removeLast();
    return fields;
}

} // namespace

int CountTokens(QStringView text, QStringView separator, TrailingEmpty trailing)
{
    // An empty separator cannot divide anything, so the text counts as one field, though splitting
    // by it gives none.
    return separator.isEmpty() ? 1 : int(Fields(text, separator, trailing).size());
}

int CountTokensByChar(QStringView text, QChar separator, TrailingEmpty trailing)
{
    return CountTokens(text, AsSeparator(separator), trailing);
}

QStringList SplitString(QStringView text, QChar separator, TrailingEmpty trailing, int maxCount)
{
    return SplitStringBy(text, {&separator, 1}, trailing, maxCount);
}

QStringList SplitStringBy(QStringView text, QStringView separator, TrailingEmpty trailing, int maxCount)
{
    QStringList fields;
    for (const QStringView field : Fields(text, separator, trailing)) {
        // A negative maxCount is never reached and so sets no limit. Fields beyond the limit are
        // dropped, not gathered in the last one.
        if (fields.size() == maxCount)
            break;
        fields.append(field.toString());
    }
    return fields;
}

QString GetTokenByChar(QStringView text, int index, QChar separator)
{
    return GetTokenByString(text, index, {&separator, 1});
}

QString GetTokenByString(QStringView text, int index, QStringView separator)
{
    // A missing field and an empty one look the same to the caller.
    return FindField(text, index, separator).value_or(QStringView()).toString();
}

bool RemoveToken(QString& text, int index, QStringView separator)
{
    const QStringView whole = text;
    const auto field = FindField(whole, index, separator);
    if (!field)
        return false;
    // The first field goes with the separator after it, the others with the one before. Index 1 of
    // "a,b,c" starts at 2, so two characters go from position 1 and "a,c" is left. For a sole
    // field remove stops at the end of the text.
    const qsizetype start = index == 0 ? 0 : field->data() - whole.data() - separator.size();
    text.remove(start, field->size() + separator.size());
    return true;
}

bool RemoveTabToken(QString& text, int index)
{
    return RemoveToken(text, index, u"\t");
}

bool ReplaceToken(QString& text, int index, QStringView field, QStringView separator)
{
    const QStringView whole = text;
    const auto old = FindField(whole, index, separator);
    // The offset is taken before the text changes, as the view into it may not survive. The new
    // field is copied first, so it may itself be a part of the text.
    if (old)
        text.replace(old->data() - whole.data(), old->size(), field.toString());
    return old.has_value();
}

bool ReplaceTokenByChar(QString& text, int index, QStringView field, QChar separator)
{
    return ReplaceToken(text, index, field, {&separator, 1});
}

int FindTokenIndex(QStringView list, QStringView token, QStringView separator, Qt::CaseSensitivity sensitivity, int startIndex)
{
    if (separator.isEmpty())
        return -1;
    int index = 0;
    for (const QStringView field : list.tokenize(separator)) {
        // Fields before startIndex are passed over but still counted, so the result is a position
        // in the whole list.
        if (index >= startIndex && field.compare(token, sensitivity) == 0)
            return index;
        ++index;
    }
    return -1;
}

int FindTokenIndexByChar(QStringView list, QStringView token, QChar separator, Qt::CaseSensitivity sensitivity, int startIndex)
{
    return FindTokenIndex(list, token, {&separator, 1}, sensitivity, startIndex);
}

bool SortTokens(QString& text, QStringView separator, Qt::SortOrder order)
{
    QStringList fields = SplitStringBy(text, separator);
    // False means that there was nothing to sort, and the text is untouched.
    if (fields.size() < 2)
        return false;
    // Descending order is an ascending sort run from the back. Either way, fields that compare as
    // equal, such as "Berg" and "berg", keep their order.
    if (order == Qt::AscendingOrder)
        std::stable_sort(fields.begin(), fields.end(), LessTextNoCase());
    else
        std::stable_sort(fields.rbegin(), fields.rend(), LessTextNoCase());
    text = fields.join(separator);
    return true;
}

bool SortTokensByChar(QString& text, QChar separator, Qt::SortOrder order)
{
    return SortTokens(text, {&separator, 1}, order);
}

void JoinWithSeparator(QString& target, QStringView text, QStringView separator)
{
    // The target alone decides: an empty text joined to "a" still adds a separator, but one joined
    // to an empty target leaves no trace.
    if (!target.isEmpty())
        target += separator;
    target += text;
}

void AppendWithTab(QString& target, QStringView text)
{
    JoinWithSeparator(target, text, u"\t");
}

void AppendWithSeparator(QString& target, QStringView text, QStringView separator)
{
    // Skipping empty texts means that a field's index no longer tells which text it came from.
    if (!text.isEmpty())
        JoinWithSeparator(target, text, separator);
}

void AppendNonEmptyWithTab(QString& target, QStringView text)
{
    AppendWithSeparator(target, text, u"\t");
}

QStringList SplitResString(int stringId, QChar separator, TrailingEmpty trailing, int maxCount)
{
    // The loaded string is a temporary that lasts until the call is done; the fields returned are
    // copies.
    return SplitString(LoadResString(stringId), separator, trailing, maxCount);
}

QStringList SplitResStringBy(int stringId, QStringView separator, TrailingEmpty trailing, int maxCount)
{
    return SplitStringBy(LoadResString(stringId), separator, trailing, maxCount);
}

QString GetTabTokenFromRes(int stringId, int index)
{
    return GetTokenByChar(LoadResString(stringId), index);
}

int FindTokenIndexInRes(int stringId, QStringView token, QStringView separator, Qt::CaseSensitivity sensitivity, int startIndex)
{
    // An unknown number is searched as an empty list.
    return FindTokenIndex(LoadResString(stringId), token, separator, sensitivity, startIndex);
}

int FindTokenIndexInResByChar(int stringId, QStringView token, QChar separator, Qt::CaseSensitivity sensitivity, int startIndex)
{
    return FindTokenIndexByChar(LoadResString(stringId), token, separator, sensitivity, startIndex);
}

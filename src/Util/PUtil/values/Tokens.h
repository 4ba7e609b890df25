// Lists kept as text with separated fields. Fields are numbered from 0 and may be empty; an empty text has none.
#pragma once

#include <QStringList>

/// Whether the empty fields at the end of a list count. Those inside it always do.
enum class TrailingEmpty { Drop, Keep };

inline constexpr int allTokens = -1;

/// An empty separator gives 1.
int CountTokens(QStringView text, QStringView separator, TrailingEmpty trailing = TrailingEmpty::Keep);
int CountTokensByChar(QStringView text, QChar separator, TrailingEmpty trailing = TrailingEmpty::Keep);

/// The fields beyond maxCount are dropped.
QStringList SplitString(QStringView text, QChar separator, TrailingEmpty trailing = TrailingEmpty::Keep, int maxCount = allTokens);
QStringList SplitStringBy(QStringView text, QStringView separator, TrailingEmpty trailing = TrailingEmpty::Keep, int maxCount = allTokens);

/// Empty when there is no such field.
QString GetTokenByChar(QStringView text, int index, QChar separator = u'\t');
QString GetTokenByString(QStringView text, int index, QStringView separator);

/// These give false, and leave the text, when there is no such field.
bool RemoveToken(QString& text, int index, QStringView separator);
bool RemoveTabToken(QString& text, int index);
bool ReplaceToken(QString& text, int index, QStringView field, QStringView separator);
bool ReplaceTokenByChar(QString& text, int index, QStringView field, QChar separator = u'\t');

/// The first field from startIndex on that equals the token, or -1.
int FindTokenIndex(QStringView list, QStringView token, QStringView separator, Qt::CaseSensitivity sensitivity, int startIndex = 0);
int FindTokenIndexByChar(QStringView list, QStringView token, QChar separator, Qt::CaseSensitivity sensitivity, int startIndex = 0);

/// Sorts in the Swedish order; false when there are fewer than two fields.
bool SortTokens(QString& text, QStringView separator, Qt::SortOrder order = Qt::AscendingOrder);
bool SortTokensByChar(QString& text, QChar separator, Qt::SortOrder order = Qt::AscendingOrder);

/// These put the separator between a target that is not empty and the text.
void JoinWithSeparator(QString& target, QStringView text, QStringView separator);
void AppendWithTab(QString& target, QStringView text);
/// These do the same, but nothing for an empty text.
void AppendWithSeparator(QString& target, QStringView text, QStringView separator);
void AppendNonEmptyWithTab(QString& target, QStringView text);

/// The same operations on a list in the string table.
QStringList SplitResString(int stringId, QChar separator, TrailingEmpty trailing = TrailingEmpty::Keep, int maxCount = allTokens);
QStringList SplitResStringBy(int stringId, QStringView separator, TrailingEmpty trailing = TrailingEmpty::Keep, int maxCount = allTokens);
QString GetTabTokenFromRes(int stringId, int index);
int FindTokenIndexInRes(int stringId, QStringView token, QStringView separator, Qt::CaseSensitivity sensitivity, int startIndex = 0);
int FindTokenIndexInResByChar(int stringId, QStringView token, QChar separator, Qt::CaseSensitivity sensitivity, int startIndex = 0);

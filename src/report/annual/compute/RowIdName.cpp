/*
 * Splits a row's name at its first full stop and tests the options before it; a name that
 * SplitRowIdName rejects fails both tests.
 */
#include "report/annual/compute/RowIdName.h"

#include "Util/PUtil/values/StrUtil.h"
#include "report/annual/model/ReportElement.h"

std::optional<RowIdName> SplitRowIdName(const QString& name)
{
    const qsizetype stop = name.indexOf(u'.');
    if (stop < 0 || IsOneOfIds(name, {u"STYRELSEORDF.", u"Aukt. rev.", u"Aukt. rev", u"Godk. rev.", u"Godk. rev", u"Styrelseled."}))
        return {};
    // Later full stops stay in the rest: "KF.1.2" gives "KF" and "1.2".
    return RowIdName{name.left(stop), name.mid(stop + 1)};
}

std::optional<QString> GetRowIdOptions(const QString& name)
{
    const std::optional<RowIdName> parts = SplitRowIdName(name);
    return parts ? std::optional(parts->options) : std::nullopt;
}

bool RowIdHasOption(const QString& name, QChar letter)
{
    return GetRowIdOptions(name).value_or(QString()).contains(letter);
}

bool IsPlainRowIdName(const QString& name)
{
    const std::optional<QString> options = GetRowIdOptions(name);
    // Empty options, as in ".123", pass; a name without a full stop does not.
    return options && std::ranges::none_of(*options, IsAsciiDigit) && !options->contains(u'T');
}

QString MakeRowIdOptions(const RowIdOptions& options)
{
    // The defaults give "M"; both options set for another year give "TKF".
    return QString(options.optionT ? "T" : "") + (options.optionK ? "K" : "M") + (options.year == Year::Current ? "" : "F");
}

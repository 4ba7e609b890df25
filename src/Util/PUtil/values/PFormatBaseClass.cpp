/*
 * Reads a spec from its end: "%2hE" gives conversion E and size prefix h. Also supplies the
 * refusal text.
 */
#include "Util/PUtil/values/PFormatBaseClass.h"

FormatSpec::FormatSpec(QStringView spec) : text(spec)
{
    if (!spec.isEmpty())
        conversion = spec.last().toLatin1();
    if (spec.size() > 2 && QStringView(u"hlLm").contains(spec[spec.size() - 2]))
        sizePrefix = spec[spec.size() - 2].toLatin1();
}

QString FormatRefusal()
{
    return QStringLiteral("###");
}

/*
 * Looks up font families by name, regardless of case, and falls back on a default. Refresh
 * replaces the list and resets the default, so SetDefault must come after it.
 */
#include "Util/PUtil/print/rtf/FontNameCollection.h"

#include "Util/PUtil/print/drawing/TextMeasurer.h"

void CFontNameCollection::Refresh()
{
    names = InstalledFontFamilies();
    defaultIndex = names.isEmpty() ? -1 : 0;
}

void CFontNameCollection::SetDefault(const QString& faces)
{
    // Faces are compared as they stand, spaces included. If none is installed, the default stays
    // as it was.
    for (const QString& face : faces.split(u';')) {
        if (const int index = IndexOf(face); index >= 0) {
            defaultIndex = index;
            return;
        }
    }
}

int CFontNameCollection::Find(const QString& face) const
{
    const int index = IndexOf(face);
    return index >= 0 ? index : defaultIndex;
}

QString CFontNameCollection::GetName(int index) const
{
    // An index out of range, -1 included, gives the default's name, and an empty string if there
    // are no fonts at all.
    return names.value(index, names.value(defaultIndex));
}

int CFontNameCollection::IndexOf(const QString& face) const
{
    const auto found = std::ranges::find_if(names, [&](const QString& name) { return name.compare(face, Qt::CaseInsensitive) == 0; });
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

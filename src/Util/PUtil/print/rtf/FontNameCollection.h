#pragma once

// The installed font families in a fixed order; a name's index is its font number in an RTF file.

#include <QStringList>

class CFontNameCollection {
public:
    // Reads the installed families; the first becomes the default.
    void Refresh();
    // The first of these faces, separated by semicolons, that is installed becomes the default.
    void SetDefault(const QString& faces);

    // The default index for an unknown face, which is -1 on a system without fonts.
    int Find(const QString& face) const;
    // The default name for an index that has none.
    QString GetName(int index) const;
    const QStringList& GetNames() const { return names; }

private:
    int IndexOf(const QString& face) const;

    QStringList names;
    int defaultIndex = 0;
};

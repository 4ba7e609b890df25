// The program's pictures, by name. Each file under resources/pictures maps names to icons of the theme; add a line or a file there.
#pragma once

#include <QIcon>
#include <QStringList>

/// Letter case does not matter. An unknown name gives a null icon and a warning in the log.
QIcon PictureIcon(QStringView name);
QStringList PictureNames();

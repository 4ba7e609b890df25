/*
 * Builds the program line, the notice and the data folder line as layout items, with the ids from
 * AppInfo; the two text functions give the same wording as plain strings to callers that need no
 * layout.
 */
#include "closing/ui/start/AppInfoHeader.h"

#include "Util/PUtil/controls/PText.h"
#include "Util/Platform/Version.h"

QString ProgramNameLine()
{
    return "Kelvo Vallkor " + GetProgramVersionString(u"FileVersion");
}

QString DataFolderLineText(const QString& dataFolder)
{
    return "Datakatalog:" + dataFolder;
}

ui::Item AppInfoHeader()
{
    using namespace ui;
    return Panel(AppInfo::Panel,
                 Column{Label(ProgramNameLine()).Id(AppInfo::ProgramName),
                        Label(u"Bokslut och årsredovisning för aktiebolag, föreningar och enskilda firmor.").Id(AppInfo::Notice)});
}

ui::Item DataFolderLine(const QString& dataFolder)
{
    return ui::Dots(AppInfo::DataFolderLine, DataFolderLineText(dataFolder));
}

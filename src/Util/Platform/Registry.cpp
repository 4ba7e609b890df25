/*
 * Maps registry roots, keys and value names to sections and entries of one settings file. Every
 * call builds the section name in the same way and goes to the file by its path, with no copy of
 * the contents kept here. Keys form a tree only through their section names, so questions about
 * keys compare prefixes of those names.
 */
#include "Util/Platform/Registry.h"

#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/IniFile.h"
#include "Util/Platform/Paths.h"

#include <algorithm>

namespace {

QString SectionOf(RegistryRoot root, QStringView key)
{
    // Indexed by the value of RegistryRoot, so the names must stand in the order of that
    // enumeration.
    constexpr QStringView rootNames[] = {u"HKEY_CURRENT_USER", u"HKEY_LOCAL_MACHINE", u"HKEY_CLASSES_ROOT"};
    // Extra separators disappear: "\Software\\App\" under CurrentUser becomes
    // "HKEY_CURRENT_USER\Software\App", the same section as for "Software\App".
    return key.toString().split(u'\\', Qt::SkipEmptyParts).join(u'\\').prepend(u'\\').prepend(rootNames[static_cast<int>(root)]);
}

QStringView EntryOf(QStringView name)
{
    // An empty name and the name "@" therefore mean the same entry.
    return name.isEmpty() ? u"@" : name;
}

} // namespace

QString RegistryFilePath()
{
    return AppendPath(GetSpecialFolderPath(SpecialFolder::AppData), u"QELT/Registry.ini");
}

QString ReadRegistryString(RegistryRoot root, QStringView key, QStringView name)
{
    return ReadIniString(SectionOf(root, key), EntryOf(name), {}, RegistryFilePath());
}

int ReadRegistryInt(RegistryRoot root, QStringView key, QStringView name, int defaultValue)
{
    return ReadIniInt(SectionOf(root, key), EntryOf(name), defaultValue, RegistryFilePath());
}

bool RegistryValueExists(RegistryRoot root, QStringView key, QStringView name)
{
    // Asks whether the entry is there, not what it holds, so a value with empty text exists
    // although reading it looks the same as a missing one.
    return FindIniString(SectionOf(root, key), EntryOf(name), RegistryFilePath()).has_value();
}

bool RegistryKeyExists(RegistryRoot root, QStringView key)
{
    // The separator at the end of both texts keeps "Software\App" from matching "Software\App2"
    // while still matching itself. A key also exists when only a key below it has a section.
    const QString prefix = SectionOf(root, key) + u'\\';
    return std::ranges::any_of(ReadIniSections(RegistryFilePath()),
                               [&](const QString& section) { return (section + u'\\').startsWith(prefix, Qt::CaseInsensitive); });
}

QStringList RegistrySubkeys(RegistryRoot root, QStringView key)
{
    const QString prefix = SectionOf(root, key) + u'\\';
    QStringList names;
    for (const QString& section : ReadIniSections(RegistryFilePath())) {
        if (!section.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        // For the key "Software", the section "HKEY_CURRENT_USER\Software\App\Recent" leaves
        // "App\Recent", which gives "App". Several sections can give the same name, hence the test
        // for duplicates, which ignores case as the prefix test does.
        const QString name = QStringView(section).sliced(prefix.size()).split(u'\\').front().toString();
        if (!name.isEmpty() && !names.contains(name, Qt::CaseInsensitive))
            names << name;
    }
    return names;
}

bool WriteRegistryString(RegistryRoot root, QStringView key, QStringView name, QStringView value)
{
    const QString file = RegistryFilePath();
    // The folder is made first, since it may not exist before the first write; if that fails,
    // nothing is written and the answer is false.
    return CreateFolderPath(GetFolderOfPath(file)) && WriteIniString(SectionOf(root, key), EntryOf(name), value, file);
}

bool WriteRegistryInt(RegistryRoot root, QStringView key, QStringView name, int value)
{
    // Stored as decimal text, so the number can also be read as a string.
    return WriteRegistryString(root, key, name, QString::number(value));
}

bool DeleteRegistryValue(RegistryRoot root, QStringView key, QStringView name)
{
    return DeleteIniKey(SectionOf(root, key), EntryOf(name), RegistryFilePath());
}

// The INI writer's round trip: settings made from the input are written one by one into one file, and each must read back as it
// was last written. Sections and keys match without regard to case or the blanks around them; a line break in a value is a blank.

#include "support/Fuzz.h"
#include "support/FuzzBytes.h"

#include "Util/Platform/IniFile.h"

#include <QFile>

namespace {

struct Setting {
    QString section, key, value;
};

QString Trimmed(const QString& name)
{
    qsizetype begin = 0, end = name.size();
    while (begin < end && QStringView(u" \t\r").contains(name[begin]))
        ++begin;
    while (end > begin && QStringView(u" \t\r").contains(name[end - 1]))
        --end;
    return name.mid(begin, end - begin);
}

bool SameName(const QString& first, const QString& second)
{
    return Trimmed(first).compare(Trimmed(second), Qt::CaseInsensitive) == 0;
}

} // namespace

std::vector<QByteArray> Seeds()
{
    return {FuzzSeed("\x04\x00"
                     "Bank\x03\x00Ort\x04\x00Mora\x04\x00"
                     "BANK\x03\x00ort\x0a\x00 \"Falun\" \r\n")};
}

void Read(const QByteArray& bytes)
{
    FuzzBytes input(bytes);
    const QString path = InputFolder() + "settings.ini";
    QFile::remove(path);
    if (input.Byte() % 2)
        WriteInput(u"settings.ini", input.Block(200));
    std::vector<Setting> written;
    for (int i = 0; i < 24 && !input.AtEnd(); ++i) {
        Setting setting{input.Text(16), input.Text(16), input.Text(120)};
        if (!WriteIniString(setting.section, setting.key, setting.value, path))
            continue;
        setting.value.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(u'\r', u' ').replace(u'\n', u' ');
        std::erase_if(written,
                      [&](const Setting& old) { return SameName(old.section, setting.section) && SameName(old.key, setting.key); });
        written.push_back(setting);
    }
    for (const Setting& setting : written)
        if (FindIniString(setting.section, setting.key, path) != setting.value)
            abort();
}

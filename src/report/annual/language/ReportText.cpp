#include "report/annual/language/ReportText.h"

#include <bitset>

namespace {

constexpr QStringView effectCodes = u"fkUu";
constexpr const char* effectOn[] = {"\\b ", "\\i ", "\\ul ", "\\super "};
constexpr const char* effectOff[] = {"\\b0 ", "\\i0 ", "\\ul0 ", "\\nosupersub "};
constexpr int tabPositionDigits = 2;

} // namespace

QString ReportTextToRtfBody(QStringView text)
{
    QString rtf;
    std::bitset<std::size(effectOn)> effects;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const QChar code = text[at] == u'@' && at + 1 < text.size() ? text[at + 1] : QChar();
        if (const qsizetype effect = effectCodes.indexOf(code); effect >= 0) {
            rtf += effectOn[effect];
            effects.set(effect);
            ++at;
        } else if (code == u'n') {
            for (size_t index = 0; index < effects.size(); ++index)
                rtf += effects[index] ? effectOff[index] : "";
            effects.reset();
            ++at;
        } else if (code == u'v') {
            rtf += "\\tab ";
            at += 1 + tabPositionDigits;
        } else {
            if (QStringView(u"\\{}").contains(text[at]))
                rtf += u'\\';
            rtf += text[at];
            at += code == u'@';
        }
    }
    return rtf.replace("\r\n", R"(\r\n\par )");
}

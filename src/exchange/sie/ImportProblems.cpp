#include "exchange/sie/ImportProblems.h"

#include "Util/Platform/Prompt.h"

bool NumberList::Add(const QString& number)
{
    if (known.contains(number))
        return false;
    known.insert(number);
    numbers.append(number);
    return true;
}

QString NumberList::Shortened() const
{
    constexpr int mostShown = 9;
    return numbers.mid(0, mostShown).join(", ") + (numbers.size() > mostShown ? " ... m fl." : "");
}

void ImportProblems::Warn(QStringView lastWords) const
{
    const std::pair<const NumberList&, QString> lists[] = {{notImportable, "Följande konton gick ej att importera: "},
                                                           {repeated, "Följande konton förekom flera gånger: "},
                                                           {nameless, "Följande konton saknar benämning: "},
                                                           {differing, "Följande konton hade olika UB fg. år och IB akt. år: "}};
    QString text;
    for (const auto& [list, heading] : lists) {
        if (!list.IsEmpty())
            text += heading + list.Shortened() + "\n\n";
    }
    if (!text.isEmpty())
        PMessageBoxWarning(QString("Varning:\n\n" + text + lastWords.toString()));
}

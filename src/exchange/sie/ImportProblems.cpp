/*
 * Gathers what an import has to remark on and shows it in one box at the end. Account numbers go
 * into lists by kind of problem and remarks on lines into a capped store with a full count; Warn
 * joins them into a text. Only remarks on lines turn the box into a question that can stop the
 * import.
 */
#include "exchange/sie/ImportProblems.h"

#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Prompt.h"

// The set answers whether a number is known and the list keeps the order, so both must grow
// together.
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
    // With ten numbers the first nine are joined and " ... m fl." follows; with nine nothing is
    // added.
    constexpr int mostShown = 9;
    return numbers.mid(0, mostShown).join(", ") + (numbers.size() > mostShown ? " ... m fl." : "");
}

void LineRemarks::Add(int line, const QString& remark)
{
    // A box shows no more; the count tells of the rest.
    if (++count <= kept)
        shown.emplace_back(line, Format(u"Rad %d: %s", line, remark));
}

void LineRemarks::AddFrom(const LineRemarks& other, int from, int to, int left)
{
    // The bounds are positions among the other's counted remarks, not line numbers, and may pass
    // the end of its kept texts. The order of the tests matters: the one left out is not counted,
    // while one beyond the cap is counted without its text. With 20 kept and 18 counted, taking 0
    // to 5 without 1 stores two and brings the count to 22.
    for (int at = from; at < to; ++at) {
        if (at != left && ++count <= kept && at < std::ssize(other.shown))
            shown.push_back(other.shown[size_t(at)]);
    }
}

QString LineRemarks::Listed() const
{
    // A voucher is remarked on at its end, after its rows.
    std::vector<std::pair<int, QString>> sorted = shown;
    // Only the line number is compared, and the stable sort keeps remarks on the same line in the
    // order they were made.
    std::ranges::stable_sort(sorted, {}, &std::pair<int, QString>::first);
    QStringList texts;
    for (const auto& [line, text] : sorted)
        texts.append(text);
    QString text = texts.join(u'\n');
    if (count > std::ssize(shown))
        text += Format(u"\n... och %d rader till.", count - static_cast<int>(shown.size()));
    return text;
}

bool ImportProblems::Warn(QStringView lastWords) const
{
    // The pairs hold references to the members, which lets the loop below recognise the differing
    // list by its address. Their order here is the order in the box.
    const std::pair<const NumberList&, QString> lists[] = {{notImportable, "Följande konton gick ej att importera: "},
                                                           {repeated, "Följande konton förekom flera gånger: "},
                                                           {nameless, "Följande konton saknar benämning: "},
                                                           {differing, "Följande konton hade olika UB fg. år och IB akt. år: "},
                                                           {outsideStatements, "Följande konton har saldo men ett kontonummer med färre "
                                                                               "än fyra siffror och kommer inte med i balans- eller "
                                                                               "resultaträkningen förrän de är kopplade till ett "
                                                                               "baskonto i kopplingstabellen: "},
                                                           {notMadeByPeriods, "Följande konton har ett utgående saldo eller resultat "
                                                                              "i filen (#UB, #RES) som den ingående balansen och "
                                                                              "periodsaldona (#PSALDO) inte ger. Vallkoret tar "
                                                                              "periodsaldona; kontrollera kontona: "}};
    QString text;
    for (const auto& [list, heading] : lists) {
        if (list.IsEmpty())
            continue;
        const QString listed = list.Shortened();
        text += heading + listed;
        // A list cut short ends in "m fl.", which ends the sentence as well.
        if (&list == &differing && !differingTaken.isEmpty())
            text += (listed.endsWith(u'.') ? " " : ". ") + differingTaken;
        text += "\n\n";
    }
    if (lines.IsEmpty()) {
        // Without remarks on lines the box only informs, and with no text at all none is shown.
        if (!text.isEmpty())
            PMessageBoxWarning(QString("Varning:\n\n" + text + lastWords.toString()));
        return true;
    }
    text += "Följande rader i filen är utelämnade, ändrade eller bör kontrolleras:\n" + lines.Listed() + "\n\n";
    if (!lastWords.isEmpty())
        text += lastWords.toString() + "\n\n";
    enum Button { GoOn = 1, Stop };
    // Any result but GoOn counts as stopping.
    return PMessageBoxWarning(QString("Varning:\n\n" + text + "Vill du fortsätta importen?"), u"&Fortsätt;&Avbryt", GoOn, Stop) == GoOn;
}

/*
 * Turns the companies read from a data folder into rows for a combo list, and a row's key back
 * into a company. The key is the company's place in the list, so one kept across a new Read may
 * point at another company.
 */
#include "closing/ui/start/CompanyField.h"

int CompanyChoice::FindFolder(const QString& folderName) const
{
    int index = -1;
    for (int i = 0; i < companies.size(); ++i)
        if (companies[i].folderName == folderName)
            index = i;
    return index;
}

int CompanyChoice::IndexOfKey(const QString& key) const
{
    bool isNumber = false;
    const int index = key.toInt(&isNumber);
    return isNumber && index >= 0 && index < companies.size() ? index : -1;
}

QString CompanyChoice::Text(int index) const
{
    return QString("%1 (%2)").arg(companies[index].name, companies[index].folderName);
}

void CompanyChoice::FillComboList(CPComboDialogList& rows, const QString& filter, ComboFill fill) const
{
    QStringList lines;
    QStringList keys;
    // Keys count the whole list, not the filtered rows, so they stay valid for IndexOfKey whatever
    // the filter.
    for (int index = 0; index < companies.size(); ++index) {
        lines.append(companies[index].name + u'\t' + companies[index].folderName);
        keys.append(QString::number(index));
    }
    rows.FillListFromLines(filter, lines.join(u'\n'), keys.join(u'\n'), fill);
}

ColumnSpecs CompanyChoice::Columns()
{
    return {{"Namn", 67}, {"Orgnr", 33}};
}

QString CompanyChoice::DisplayText(const QString& rowText)
{
    // Splits at the tab that FillComboList put between the columns.
    return QString("%1 (%2)").arg(rowText.section(u'\t', 0, 0), rowText.section(u'\t', 1));
}

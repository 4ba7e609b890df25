/*
 * Splits the printer's setting at its commas and fills the adjustment by position.
 */
#include "Util/PUtil/print/job/PrintAdjustment.h"

#include "Util/Platform/Settings.h"

#include <QStringList>

#include <iterator>

PrintAdjustment ReadPrintAdjustment(const QString& device)
{
    PrintAdjustment adjustment;
    if (device.isEmpty())
        return adjustment;
    const QStringList parts = ReadSettingString(device).split(u',');
    int* targets[] = {&adjustment.horizontal, &adjustment.vertical, &adjustment.flag};
    // toInt gives 0 for text that is no number, so "2,x,5,9" yields 2 and 0, and the 9 is ignored.
    for (qsizetype index = 0; index < parts.size() && index < qsizetype(std::size(targets)); ++index)
        *targets[index] = parts[index].trimmed().toInt();
    adjustment.flag = adjustment.flag != 0 ? 1 : 0;
    return adjustment;
}

// Splitting a Swedish postal address into its postal code and city, and a person's name into its two parts.
#pragma once

#include <QString>

/// Reads five digits as "123 45", or nothing when there are more or fewer. Returns where the reading stopped.
int ParsePostalCode(QStringView text, QString& postalCode);

struct PostalAddress {
    QString postalCode;
    QString city;
};
/// Without a Swedish postal code the whole text is the city.
PostalAddress SplitPostalAddress(QStringView text);

struct PersonName {
    QString before;
    QString after;
};
enum class NameOrder { AsWritten, Swapped };
/// Splits at the first separator, but at the last blank for a name as written. What cannot be split goes whole into `after`.
PersonName SplitPersonName(QStringView text, QChar separator = u' ', NameOrder order = NameOrder::AsWritten);

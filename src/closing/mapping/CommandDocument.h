#pragma once

// The envelope of the commands to the mapping component and of its replies: named parameters, and at most one data text.

#include <QList>
#include <QString>

#include <optional>

namespace MappingCommand {
inline constexpr QStringView getBaseAccounts = u"HämtaBaskonton";
inline constexpr QStringView getChart = u"HämtaKontoplan";
inline constexpr QStringView mapAccounts = u"KopplaKonton";
inline constexpr QStringView loadTable = u"LaddaKopplingstabell";
inline constexpr QStringView saveTable = u"SparaKopplingstabell";
} // namespace MappingCommand

struct CommandDocument {
    struct Parameter {
        QString name;
        QString value;
    };

    // With the parameter "Namn" alone.
    static CommandDocument Named(QStringView command);
    // A malformed text has no parameters.
    static CommandDocument FromXml(const QString& xml);
    QString ToXml() const;

    CommandDocument& Add(QStringView name, QStringView value);
    CommandDocument& SetData(QStringView name, QStringView value);
    std::optional<QString> Find(QStringView name) const;
    // Empty for a missing parameter.
    QString Value(QStringView name) const;

    QList<Parameter> parameters;
    std::optional<Parameter> data;
};

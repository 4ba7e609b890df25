// The actions file: the three action lists of a closing as one XML document, to be read into another closing. The appendix actions
// travel with the account intervals of their appendices, by which the importing closing finds its own appendices for them.
#pragma once

#include <QByteArray>
#include <QString>

#include <map>

class Books;

// Which appendix serves which accounts; the statement templates know it.
class IAppendixAccounts {
public:
    virtual ~IAppendixAccounts() = default;
    // The account intervals of the statement rows of the main appendix with that number; empty when there is none.
    virtual QString IntervalsOfAppendix(int appendixNumber) const = 0;
    // Each account that an appendix serves, with that appendix's number.
    virtual std::map<int, int> AppendicesOfAccounts() const = 0;
};

class ActionList;
class CPXMLWriter;

// The list's element: "Generella", "Bilage" or "AtgarderArsredovisning", with one "Åtgärd" a post. Appendix actions carry the
// intervals of their appendices; without `accounts` they are written without.
void ExportXml(CPXMLWriter& writer, const ActionList& list, QStringView name, const IAppendixAccounts* accounts);

inline constexpr int actionsFileVersion = 197;

// The whole file, in ISO-8859-1.
QByteArray WriteActionsFile(const Books& books, const IAppendixAccounts* accounts);
// All three lists are read before any is replaced; false, changing nothing, for a file that is not XML or lacks one of them. Without
// `accounts` the appendix list stays as it is.
bool ReadActionsFile(Books& books, const QByteArray& bytes, const IAppendixAccounts* accounts);

// The commands: ask for the file, and tell the user how it went. The open closing tells which appendix serves which accounts.
void ExportActions(Books& books);
void ImportActions(Books& books);

// The companies of a data folder as the company field of a dialog lists them: name and folder name in two columns, filtered by what
// is typed, and shown as "name (folder)". The opening and the sending of a closing choose their company so.
#pragma once

#include "Util/PUtil/lists/PComboDialogList.h"
#include "closing/ui/start/CompanyRegister.h"

class CompanyChoice {
public:
    void Read(const QString& dataFolder) { companies = ListCompaniesInDataFolder(dataFolder); }

    // -1 for none, also for a key of the field that is no company's.
    int FindFolder(const QString& folderName) const;
    int IndexOfKey(const QString& key) const;
    // "Björkängens Cykel AB (559999-0016)".
    QString Text(int index) const;
    QString FolderName(int index) const { return index < 0 ? QString() : companies[index].folderName; }
    QString Name(int index) const { return index < 0 ? QString() : companies[index].name; }

    void FillComboList(CPComboDialogList& rows, const QString& filter, ComboFill fill) const;
    static ColumnSpecs Columns();
    static QString DisplayText(const QString& rowText);

private:
    QList<CompanyEntry> companies;
};

#pragma once

// The user's settings and folders. When the bureau product has started the program, several come from its start data instead.

#include "closing/model/ClosingKinds.h"

#include <QString>

class CKHAppData;

struct LastOpened {
    QString company;
    QString closing;
};

// The standard that the action lists follow.
enum class ActionStandard { Reko, Rex };

enum class SieFolder { Default, FromSetting };

class UserSettings {
public:
    explicit UserSettings(const CKHAppData& company);

    // Standalone only; otherwise they read as empty and store nothing.
    LastOpened GetLastOpened() const;
    bool SetLastOpened(const LastOpened& last); ///< False where the settings file could not be written.
    QString GetSignature() const;
    bool SetSignature(const QString& signature);

    // Stored only when standalone; otherwise they read the start data.
    QString GetInfolineEmail() const;
    void SetInfolineEmail(const QString& email);
    QString GetMyPageCompanyGuid() const;
    void SetMyPageCompanyGuid(const QString& guid);

    static QString GetLastDiskPath();
    static bool SetLastDiskPath(const QString& folder);
    static bool IsRekoStandard();
    static void SetRekoStandard(ActionStandard standard);
    // A calendar year is headed by its number alone.
    static bool UsesShortPeriodHeadings();

    // The bookkeeping program that the bureau product names.
    AccountingProgram GetBookkeepingProductKind() const;
    QString GetBookkeepingProductFolder(AccountingProgram kind) const;

    // Each ends with a separator. All but the first are created when missing.
    QString GetDataFolderParent() const;
    QString GetDocumentsFolder() const;
    // Standalone, the folder where the user saved a printout becomes the documents folder until the program ends; nothing otherwise.
    void KeepDocumentsFolder(const QString& folder) const;
    QString GetMappingTableFolder() const;
    QString GetSieFolder(SieFolder choice) const;

private:
    const CKHAppData& company;
};

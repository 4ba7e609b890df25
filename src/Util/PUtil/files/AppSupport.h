#pragma once

// The answers that the framework needs and only the application can give. The application object derives from CAppSupport, and the
// framework reaches it through AppSupport(). Models read plain settings through "Util/Platform/Settings.h".

#include <QList>
#include <QString>

#include <optional>

struct StoredLogin {
    QString user;
    QString password;
};

struct InfoTextResource {
    int name = -1;
    int type = -1;
};

class CAppSupport {
public:
    // Becomes the process's application support for as long as it lives.
    CAppSupport();
    virtual ~CAppSupport();
    Q_DISABLE_COPY_MOVE(CAppSupport)

    // Decides the settings file, and fetches it from its old place the first time. `arguments` come without the program's name.
    // True when the program was started only to register itself.
    virtual bool Init(const QStringList& arguments);
    virtual void OnSettingsFileMoved() {}
    virtual bool IsAutomationMode() const;

    // Created when missing; empty when that fails.
    virtual QString GetCommonDataFolder() const;
    virtual QString GetUserDataFolder() const { return {}; }
    virtual QString GetOldSettingsFolder() const;
    virtual QString GetUserDocumentsFolder() const { return {}; }
    virtual QString GetSharedDataFolder() const { return {}; }

    // Numbers in the string table.
    virtual int GetSettingsFileNameId() const = 0;
    virtual int GetSettingsSectionId() const = 0;
    virtual int GetAppTitleId() const = 0;
    virtual QString GetProgramName() const;

    // Any section of the settings file. The two sets do the same.
    int GetProfileInt(QStringView section, QStringView key, int defaultValue) const;
    bool WriteProfileInt(QStringView section, QStringView key, int value);
    QString GetProfileString(QStringView section, QStringView key, QStringView defaultValue = {}) const;
    bool WriteProfileString(QStringView section, QStringView key, QStringView value);
    int GetSettingInt(QStringView section, QStringView key, int defaultValue) const { return GetProfileInt(section, key, defaultValue); }
    bool WriteSettingInt(QStringView section, QStringView key, int value) { return WriteProfileInt(section, key, value); }
    QString GetSettingString(QStringView section, QStringView key, QStringView defaultValue = {}) const
    {
        return GetProfileString(section, key, defaultValue);
    }
    bool WriteSettingString(QStringView section, QStringView key, QStringView value) { return WriteProfileString(section, key, value); }

    // The info-text areas of dialogs, the main one first; the control whose presence opens the main one; and their document.
    virtual QList<int> GetInfoTextControlIds() const { return {}; }
    virtual int GetInfoTextOpenerId() const { return -1; }
    virtual InfoTextResource GetInfoTextResource() const { return {}; }

    // The login to the web services.
    virtual bool ShowLoginOptionArea() const { return false; }
    virtual bool GetSavePasswordDefault() const { return true; }
    virtual bool UseStoredLogin() const { return false; }
    virtual std::optional<StoredLogin> GetStoredLogin() const { return std::nullopt; }

    bool IsRemoteSession() const { return remoteSession; }
    bool IsRegistrationOnly() const { return registrationOnly; }

    // The file named on the command line.
    QString startFile;

private:
    void FetchOldSettingsFile(const QString& name);

    CAppSupport* previous;
    bool remoteSession;
    bool registrationOnly = false;
};

// Null when there is no application object, as in most tests.
CAppSupport* AppSupport();

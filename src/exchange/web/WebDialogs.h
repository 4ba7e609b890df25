#pragma once

// The dialogs that the web-service calls need of the user: the password, the company on the portal and the filing agreement. The
// program installs its dialogs, a test its answers; with none installed every question is cancelled.

#include <QString>
#include <QStringList>

#include <optional>

class WebDialogs {
public:
    struct Login {
        QString password;
        bool keep = true;
    };

    virtual ~WebDialogs() = default;
    // The login dialog for a user whose address is known; nothing on cancel.
    virtual std::optional<Login> AskPassword(const QString& user) = 0;
    // One line a company, "name\torganisation number"; the index of the chosen line, or -1.
    virtual int ChooseCompany(const QStringList& lines, const QString& user) = 0;
    // The service's filing agreement; true when the user accepts it.
    virtual bool AcceptAgreement(const QString& text) = 0;
};

// Not owned; null removes it. Answers the one installed before.
WebDialogs* InstallWebDialogs(WebDialogs* dialogs);
WebDialogs* InstalledWebDialogs();

#pragma once

// The maker's web-service client library: the account, the portal's links and customers, and the online service's version. Each call
// object is made for one operation, filled, called and read. Its calls go to the service directory's address (docs/web-services.md).

#include <QJsonObject>
#include <QList>
#include <QString>

class SLCMiscFunc {
public:
    static void SetCountryCode(const QString& code);
    static void SetServiceDirectoryBaseUrl(const QString& address);
    static void SetIniPath(const QString& folder);
    static QString GetServiceDirectoryBaseUrl();
    // The text encoded for a query value.
    static QString UrlEncode(const QString& text);
};

class SLCWebServiceBase {
public:
    virtual ~SLCWebServiceBase() = default;
    // 0 on success; 979, 997 and 999 when the login was refused; 980 and 981 when the password has expired; another code otherwise.
    virtual int Call();
    // Whether Call would reach out to the network; false when it can only fail at once, as without a service's address.
    bool CanReachService() const;
    static QString GetErrorText(int code, int language = 1053);

protected:
    explicit SLCWebServiceBase(QString path) : path(std::move(path)) {}
    virtual void FillRequest(QJsonObject& request) const { Q_UNUSED(request); }
    virtual void ReadResult(const QJsonObject& answer) { Q_UNUSED(answer); }

private:
    QString Address() const;
    QString path;
};

class SLCWebServiceUserinfo : public SLCWebServiceBase {
public:
    void SetUsername(const QString& user) { username = user; }
    // With keep, a call that logs in keeps the password where GetStoredPassword finds it.
    void SetPassword(const QString& given, bool keepIt)
    {
        password = given;
        keep = keepIt;
    }
    // The kept password of the user is gone.
    void RemovePassword();
    // A mark per user that lasts until midnight.
    bool IsLoginCheckedToday() const;
    void SetLoginCheckedToday();
    int Call() override;

protected:
    using SLCWebServiceBase::SLCWebServiceBase;
    void FillRequest(QJsonObject& request) const override;

    QString username;
    QString password;
    bool keep = false;
};

namespace SLC_LoginToken {

class CGetPasswordExpiredDays : public SLCWebServiceUserinfo {
public:
    CGetPasswordExpiredDays();
    int GetPasswordExpiredDaysResult() const { return days; }

protected:
    void ReadResult(const QJsonObject& answer) override;

private:
    int days = 0;
};

class CGetSingleUseLink : public SLCWebServiceUserinfo {
public:
    CGetSingleUseLink();
    void SetCustomerId(const QString& id) { customerId = id; }
    void SetFinalURL(const QString& relative) { finalUrl = relative; }
    void SetThrowOnLoginFailure(bool interactive) { throwOnFailure = interactive; }
    QString GetSingleUseLinkResult() const { return link; }

protected:
    void FillRequest(QJsonObject& request) const override;
    void ReadResult(const QJsonObject& answer) override;

private:
    QString customerId;
    QString finalUrl;
    bool throwOnFailure = false;
    QString link;
};

} // namespace SLC_LoginToken

namespace SLC_Portal {

class CGetRelatedCustomersOrgNo : public SLCWebServiceUserinfo {
public:
    CGetRelatedCustomersOrgNo();
    void SetOrgNo(const QString& number) { orgNo = number; }
    int GetNumberOfCustomerResponseItems() const { return int(customers.size()); }
    QString GetCustomerResponseItem_CustomerGuid(int index) const { return customers.value(index).guid; }
    QString GetCustomerResponseItem_CustomerName(int index) const { return customers.value(index).name; }
    QString GetCustomerResponseItem_CustomerOrgNo(int index) const { return customers.value(index).orgNo; }

protected:
    void FillRequest(QJsonObject& request) const override;
    void ReadResult(const QJsonObject& answer) override;

private:
    struct Customer {
        QString guid;
        QString name;
        QString orgNo;
    };
    QString orgNo;
    QList<Customer> customers;
};

} // namespace SLC_Portal

namespace SLC_SystemInformation {

class CGetKelvoOnlineVersionString : public SLCWebServiceBase {
public:
    CGetKelvoOnlineVersionString();
    QString GetKelvoOnlineVersionStringResult() const { return version; }

protected:
    void ReadResult(const QJsonObject& answer) override;

private:
    QString version;
};

} // namespace SLC_SystemInformation

#pragma once

// The maker's second web-service library: the service directory and the digital submission service. Each call object is made for one
// operation, filled, called and read; its result is the JSON text of the service's answer. The wire is ServiceClient's.

#include <QJsonObject>
#include <QList>
#include <QString>

class SLCRMiscFunc {
public:
    // Turns the web-service log on, in the program's diagnostic log; the folder names where the library may keep its own files.
    static void SetLoggPath(const QString& folder);
};

class SLCRestBase {
public:
    virtual ~SLCRestBase() = default;
    // 0 on success; 979, 997 and 999 when the login was refused; another code on any other failure.
    virtual int Call();
    // The result of the last successful call, as compact JSON text.
    QString GetResult() const { return result; }
    // The text of a code in a language; 1053, Swedish, is the one there is.
    static QString GetErrorText(int code, int language = 1053);

protected:
    // The base address is asked for at the call, as the submission service's is known only once the directory answered.
    using BaseAddress = QString (*)();
    SLCRestBase(BaseAddress address, QString path) : address(address), path(std::move(path)) {}
    virtual void FillRequest(QJsonObject& request) const { Q_UNUSED(request); }
    virtual void ReadResult(const QJsonObject& answer) { Q_UNUSED(answer); }

private:
    BaseAddress address;
    QString path;
    QString result;
};

class SLCRUsesUserData : public SLCRestBase {
public:
    void SetUsername(const QString& user) { username = user; }
    void SetPassword(const QString& given, bool keepIt)
    {
        password = given;
        keep = keepIt;
    }
    int Call() override;

protected:
    using SLCRestBase::SLCRestBase;
    void FillRequest(QJsonObject& request) const override;

    QString username;
    QString password;
    bool keep = false;
};

class SLCRUsesCredentials : public SLCRUsesUserData {
public:
    void SetCustomerId(const QString& id) { customerId = id; }

protected:
    using SLCRUsesUserData::SLCRUsesUserData;
    void FillRequest(QJsonObject& request) const override;

    QString customerId;
};

namespace SLCR_ServiceDirectory {

// Looks up the absolute addresses of services by their ids ("BaseUrl.Diar.Api.V1", "BaseUrl.KOL", ...).
class CGetServices : public SLCRestBase {
public:
    CGetServices();
    void AddService(const QString& id) { wanted.append(id); }
    int GetNumberOfServices() const { return int(answered.size()); }
    QString GetId(int index) const { return answered.value(index).first; }
    QString GetUri(int index) const { return answered.value(index).second; }

protected:
    void FillRequest(QJsonObject& request) const override;
    void ReadResult(const QJsonObject& answer) override;

private:
    QStringList wanted;
    QList<std::pair<QString, QString>> answered;
};

// The service directory's address, set once at start-up (SvcLinkHelper).
void SetDirectoryUrl(const QString& address);
QString DirectoryUrl();

} // namespace SLCR_ServiceDirectory

namespace SLCR_Diar {

class SLCRDiarMiscFunc {
public:
    // The submission service's base address, for every later call of the run.
    static void SetBaseUrl(const QString& address);
    static QString GetBaseUrl();
};

// Whether the program's taxonomy and template versions are still accepted. No login.
class CCheckVallkorVersion : public SLCRestBase {
public:
    CCheckVallkorVersion();
    void SetTaxonomyVersion(const QString& version) { taxonomy = version; }
    void SetTemplateVersion(const QString& version) { templateVersion = version; }

protected:
    void FillRequest(QJsonObject& request) const override;

private:
    QString taxonomy;
    QString templateVersion;
};

// The calls that carry a submission document.
class CDocumentCall : public SLCRUsesCredentials {
public:
    void SetSerializedJson(const QByteArray& json) { document = json; }

protected:
    using SLCRUsesCredentials::SLCRUsesCredentials;
    void FillRequest(QJsonObject& request) const override;

private:
    QByteArray document;
};

class CPreview : public CDocumentCall {
public:
    CPreview();
};

class CCreateSubmission : public CDocumentCall {
public:
    CCreateSubmission();
};

// The calls about a submission that the service made.
class CSubmissionCall : public SLCRUsesCredentials {
public:
    void SetSubmissionId(const QString& id) { submissionId = id; }

protected:
    using SLCRUsesCredentials::SLCRUsesCredentials;
    void FillRequest(QJsonObject& request) const override;

private:
    QString submissionId;
};

class CAcceptAgreement : public CSubmissionCall {
public:
    CAcceptAgreement();
};

class CGetSubmissionStatus : public CSubmissionCall {
public:
    CGetSubmissionStatus();
};

} // namespace SLCR_Diar

// Reads the top-level fields of a JSON text.
class CJsonValue {
public:
    explicit CJsonValue(const QString& text);
    bool IsValid() const { return valid; }
    bool HasField(const QString& name) const { return object.contains(name); }
    QJsonValue GetField(const QString& name) const { return object.value(name); }
    int GetFieldInt(const QString& name) const { return object.value(name).toInt(); }
    bool GetFieldBool(const QString& name) const { return object.value(name).toBool(); }

private:
    QJsonObject object;
    bool valid = false;
};

#pragma once

// The exchange server's object: sends and receives closings and group closings as exchange files, and packs, describes and unpacks
// a company's audit data. Each method builds one packer for the call, runs one transfer and tells the user of every failure itself;
// the caller looks only at the answer. Every call works in the server's own settings file, "DVXEXCHANGE.INI", with the host's
// prompts.

#include "exchange/server/DVXExchange2.h"

class CSendRec;

// The audit program's data component, which the server has the received data taken over by. It lies outside the system; no
// installation here has one.
class IDvxDataComponent {
public:
    virtual ~IDvxDataComponent() = default;
    virtual bool CheckTag(const QString& tag) = 0;
    virtual bool Open(const QString& dataFolder, bool flag) = 0;
    virtual bool TakeOverTransfer() = 0;
};

class CDVXExchangeObj final : public IDVXExchange2 {
public:
    explicit CDVXExchangeObj(const DVXExchangeHost& host) : host(host) {}

    qint32 SendVallkor(const QString& DataDir, const QString& KundNr, const QString& Namn, const QString& OrgNr, const QString& CompanyType,
                       const QString& Vallkor, bool bSendEmail, const QString& SavePathIn, QString* SavePathOut, bool bFtgVersion) override;
    qint32 ReceiveVallkor(const QString& DataDir, QString* KundNr, QString* Namn, QString* OrgNr, QString* CompanyType, QString* Vallkor,
                          const QString& SavePathIn, QString* SavePathOut, const QString& OrgNrIn, const QString& KundNrIn,
                          bool bFtgVersion) override;
    qint32 SetHeaderText(const QString& Header) override;
    qint32 SendKoncern(const QString& DataDir, const QString& KundNr, const QString& Namn, const QString& OrgNr, const QString& CompanyType,
                       const QString& Vallkor, bool bSendEmail, const QString& SavePathIn, QString* SavePathOut, bool bFtgVersion) override;
    qint32 ReceiveKoncern(const QString& DataDir, QString* KundNr, QString* Namn, QString* OrgNr, QString* CompanyType, QString* Vallkor,
                          const QString& SavePathIn, QString* SavePathOut, const QString& OrgNrIn, const QString& KundNrIn,
                          bool bFtgVersion) override;
    qint32 GetRevisionInfo(const QString& DataDir, QString* OrgNr, QString* KundNr, QString* Namn, QString* RakAr) override;
    qint32 ReceiveRevision(const QString& DataDir, const QString& DataDirSave) override;
    qint32 SendRevisionUtanDVX(const QString& KundNr, const QString& Namn, const QString& OrgNr, const QString& RakAr, const QString& Path,
                               bool bSendEmail, const QString& SavePathIn, QString* SavePathOut, bool bFtgVersion, bool bEmbedded) override;
    void Release() override { delete this; }

    const QString& GetHeaderText() const { return headerText; }

    // True when both opening calls of the component answer true.
    static bool OpenDvxData(IDvxDataComponent* component, const QString& dataFolder);

private:
    class CallScope;

    struct Sending {
        QString dataFolder, customerNumber, name, orgNumber, companyType, closing;
        bool email;
        QString savePath;
        bool companyVersion;
    };
    qint32 Send(bool closing, const Sending& sending, QString* savedIn);
    qint32 ReceiveClosingFile(QStringView extension, const QString& dataFolder, QString* KundNr, QString* Namn, QString* OrgNr,
                              QString* CompanyType, QString* Vallkor, const QString& SavePathIn, QString* SavePathOut,
                              const QString& OrgNrIn, const QString& KundNrIn, bool bFtgVersion);
    bool PackRevisionFiles(const Sending& sending, const QString& fiscalYear, bool embedded, QString& path);
    // The audit file's packer for reading: its customer number from the file's name, nothing when the name is not allowed.
    std::unique_ptr<CSendRec> MakeRevisionPacker(const QString& path);
    // That packer with the file's header read; nothing when either failed.
    std::unique_ptr<CSendRec> ReadRevisionInfo(const QString& path);
    // Unpacks the audit file into the data folder and hands the outside component its data. False only for a file that is
    // missing or whose name is not allowed.
    bool ReadRevisionData(const QString& DataDir, const QString& DataDirSave);

    DVXExchangeHost host;
    QString headerText;
};

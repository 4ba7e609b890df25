#pragma once

// What the program and the exchange server agree on: the server is a module of its own beside the program, loaded by name when a
// command needs it, and found by one C entry that makes its object. The object's eight methods stand in the order of their
// dispatch numbers and answer ExchangeOk or ExchangeAbort; out texts are written only on ExchangeOk.
//
// The server carries its own copy of the framework, with its own title, settings file and texts. What it asks or tells the user
// goes through the host's prompts, file choices and progress windows, handed over with each object, so that its windows are the
// host's and open in the host's event loop.

#include <QString>

class FileChooser;
class Prompter;
class ProgressDisplay;

inline constexpr qint32 ExchangeOk = 0;
inline constexpr qint32 ExchangeAbort = qint32(0x80004004);

inline constexpr char dvxExchangeProgId[] = "DVXExchange2.DVXExchangeObj";
// The module's file in the program's folder.
inline constexpr QStringView dvxExchangeModuleName = u"libdvxexchange2.so";
inline constexpr char dvxCreateObjectSymbol[] = "DVXCreateObject";

// The host's services; the server takes a null as "nobody there", and answers every question with its cancel button.
struct DVXExchangeHost {
    Prompter* prompter = nullptr;
    FileChooser* files = nullptr;
    ProgressDisplay* progress = nullptr;
    bool automation = false;
};

class IDVXExchange2 {
public:
    // 1
    virtual qint32 SendVallkor(const QString& DataDir, const QString& KundNr, const QString& Namn, const QString& OrgNr,
                               const QString& CompanyType, const QString& Vallkor, bool bSendEmail, const QString& SavePathIn,
                               QString* SavePathOut, bool bFtgVersion) = 0;
    // 2
    virtual qint32 ReceiveVallkor(const QString& DataDir, QString* KundNr, QString* Namn, QString* OrgNr, QString* CompanyType,
                                  QString* Vallkor, const QString& SavePathIn, QString* SavePathOut, const QString& OrgNrIn,
                                  const QString& KundNrIn, bool bFtgVersion) = 0;
    // 3
    virtual qint32 SetHeaderText(const QString& Header) = 0;
    // 4
    virtual qint32 SendKoncern(const QString& DataDir, const QString& KundNr, const QString& Namn, const QString& OrgNr,
                               const QString& CompanyType, const QString& Vallkor, bool bSendEmail, const QString& SavePathIn,
                               QString* SavePathOut, bool bFtgVersion) = 0;
    // 5
    virtual qint32 ReceiveKoncern(const QString& DataDir, QString* KundNr, QString* Namn, QString* OrgNr, QString* CompanyType,
                                  QString* Vallkor, const QString& SavePathIn, QString* SavePathOut, const QString& OrgNrIn,
                                  const QString& KundNrIn, bool bFtgVersion) = 0;
    // 6
    virtual qint32 GetRevisionInfo(const QString& DataDir, QString* OrgNr, QString* KundNr, QString* Namn, QString* RakAr) = 0;
    // 7
    virtual qint32 ReceiveRevision(const QString& DataDir, const QString& DataDirSave) = 0;
    // 8
    virtual qint32 SendRevisionUtanDVX(const QString& KundNr, const QString& Namn, const QString& OrgNr, const QString& RakAr,
                                       const QString& Path, bool bSendEmail, const QString& SavePathIn, QString* SavePathOut,
                                       bool bFtgVersion, bool bEmbedded) = 0;
    // The object is made and destroyed inside the module.
    virtual void Release() = 0;

protected:
    ~IDVXExchange2() = default;
};

// Null for another ProgID. The host must outlive the object.
using DVXCreateObjectFunction = IDVXExchange2* (*)(const char* progId, const DVXExchangeHost* host);

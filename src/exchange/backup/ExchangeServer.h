#pragma once

// Sending one closing to another office, and receiving one, go through an exchange server that packs a closing into an exchange file
// and unpacks one. The program has no such server: while none is installed, the commands are disabled. What the frame does with a
// received closing is here, so that its names are checked whoever received it.

#include <QString>

#include <optional>

class CBokfData;

struct SendRequest {
    QString dataFolder;     // the company's folder
    QString customerNumber; // bureau mode only
    QString companyName;
    QString orgNumber;   // standalone: the company's folder name
    QString companyType; // its number as text
    QString closing;     // the closing's folder name
    bool sendEmail = false;
    QString savePath; // the folder proposed for the file
    bool standalone = true;
};

struct ReceiveRequest {
    QString dataFolder;
    QString savePath;
    QString orgNumber;      // of the open company
    QString customerNumber; // bureau mode only
    bool standalone = true;
};

// The server's answers; every name comes from the received file.
struct ReceivedClosing {
    QString customerNumber;
    QString companyName;
    QString orgNumber; // standalone: the folder name of the company
    QString companyType;
    QString closing; // the folder name of the closing
    QString savePath;
};

// The audit basis of one company, packed from the "SIE-Lager" folder of `dataFolder`.
struct RevisionRequest {
    QString customerNumber;
    QString companyName;
    QString orgNumber;
    QString fiscalYear; // "20250101-20251231"
    QString dataFolder;
    QString savePath;       // where to put the file when embedded; empty for the server's own place
    bool standalone = true; // also names the file by the organisation number in place of the customer number
    bool embedded = true;   // the server asks nothing and shows no closing message
};

class IExchangeServer {
public:
    virtual ~IExchangeServer() = default;
    // Whether the server can be had now; a command that cannot have it says so and does nothing.
    virtual bool IsAvailable() { return true; }
    virtual void SetHeaderText(const QString& header) = 0;
    // The folder that the file was saved in; nothing when nothing was sent.
    virtual std::optional<QString> SendVallkor(const SendRequest& request) = 0;
    // Nothing when nothing was received; the server has told the user why, and the receive command says that it was cancelled.
    virtual std::optional<ReceivedClosing> ReceiveVallkor(const ReceiveRequest& request) = 0;
    // The folder that the packed audit file was written into; nothing when nothing was packed.
    virtual std::optional<QString> SendRevisionUtanDVX(const RevisionRequest& request) = 0;
};

// Not owned; null removes it.
void InstallExchangeServer(IExchangeServer* server);
IExchangeServer* GetExchangeServer();

// Standalone: makes the received closing the data folder's own. The company folder gets its company file, or, asked, the received
// company type; the closing is prepared for this program, and none is left open. A company or closing name that is not one plain
// folder name is refused with a warning and nothing is written. True when the closing is in place.
bool AcceptReceivedClosing(CBokfData& data, const QString& dataFolder, const ReceivedClosing& received);

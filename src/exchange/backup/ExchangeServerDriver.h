#pragma once

// The exchange server as the program meets it: the module beside the program, loaded when a command needs it. A module that is
// missing or makes no object answers as the server does when nothing was sent or received, and shows nothing.

#include "exchange/backup/ExchangeServer.h"

class CExchangeServerDriver : public IExchangeServer {
public:
    // The module in the program's folder, or the one at the path.
    explicit CExchangeServerDriver(QString modulePath = {});

    bool IsAvailable() override;
    void SetHeaderText(const QString& header) override { headerText = header; }
    std::optional<QString> SendVallkor(const SendRequest& request) override;
    std::optional<ReceivedClosing> ReceiveVallkor(const ReceiveRequest& request) override;
    std::optional<QString> SendRevisionUtanDVX(const RevisionRequest& request) override;

private:
    template <class Call>
    bool WithServer(const Call& call);

    QString modulePath;
    QString headerText;
};

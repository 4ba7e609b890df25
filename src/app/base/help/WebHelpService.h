// The maker's directory of help, search and support pages, at the address of the setting "HelpServiceUrl". Without that setting there is
// no service, and every help request is answered from the pages that come with the program.
//
// The directory answers a GET of its address with the request's fields as the query by one line: the page's address, in which "{Name}"
// stands for the field of that name. Any answer at all to a HEAD of its address counts as reachable.
#pragma once

#include "app/base/help/HelpSystem.h"

#include <chrono>

class CWebHelpService : public IHelpService {
public:
    explicit CWebHelpService(QString directory, std::chrono::milliseconds timeout = std::chrono::seconds(5));
    /// Null while the setting is empty.
    static std::shared_ptr<IHelpService> FromSettings();

    bool CheckConnection() override;
    /// Only an http or https address is taken; anything else counts as none.
    QString FindAddress(const Fields& fields) override;
    QString FormatAddress(const QString& address, const Fields& fields) const override;

private:
    QString directory;
    std::chrono::milliseconds timeout;
};

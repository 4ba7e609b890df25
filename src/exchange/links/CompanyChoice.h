#pragma once

// The companies of an accounting program, as the company choice lists them, and the choice itself, which the dialog layer installs.
// Without an installed chooser every choice is cancelled.

#include <QList>
#include <QString>

#include <optional>

enum class CompanyListSource { Torvik = 0, Pallas = 2 };

// One company of either program. For a Pallas client: the client code, the organisation number, the company name and the client
// code again; for a Kelvo Torvik folder: empty, the organisation number, the company name and the folder's name.
struct CCompanyInfoTorv {
    int kind = -1; // 1 a Kelvo Torvik folder, 2 a Pallas client
    QString code;
    QString orgNumber;
    QString name;
    QString folder;
};
using CompanyList = QList<CCompanyInfoTorv>;

struct CompanyChoiceRequest {
    CompanyListSource source = CompanyListSource::Torvik;
    QString startFolder;
    QString orgNumber; // the entry with this number is selected at first
    bool useKit = false;
};

class ICompanyChooser {
public:
    virtual ~ICompanyChooser() = default;
    // The chosen company's path (a Kelvo Torvik folder) or client code (Pallas); nothing on a cancel.
    virtual std::optional<QString> ChooseCompany(const CompanyChoiceRequest& request) = 0;
};

// Not owned; null removes it.
void InstallCompanyChooser(ICompanyChooser* chooser);
std::optional<QString> ChooseAccountingCompany(const CompanyChoiceRequest& request);

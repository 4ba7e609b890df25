#pragma once

// Everything the program asks of Kelvo Pallas, through its API library (PallasLibrary.h): the company, its client list and
// organisation number, the customer and supplier due ledgers at the closing date, and SIE files in both directions. One object serves
// one operation; the library stays loaded for its lifetime.

#include "exchange/links/CompanyChoice.h"
#include "exchange/links/LedgerInvoices.h"
#include "exchange/links/PallasLibrary.h"

class Books;

class CPallasAPI {
public:
    // Loads the library from the Pallas program folder; a failed load leaves every entry null.
    explicit CPallasAPI(const Books& books);
    ~CPallasAPI();
    Q_DISABLE_COPY_MOVE(CPallasAPI)

    bool IsLoaded() const { return library != nullptr; }

    void SetBureauDataPath();
    bool OpenDatabase();
    void CloseDatabase();
    bool SelectCompany();
    void GetClientList(CompanyList& clients);
    QString GetOrgNr(const QString& database);
    int ToPallasDate(const CPDate& date) const;
    CPDate FromPallasDate(int dayNumber) const;

    bool GetCustomerInvoices(QList<CCustomerInvoice>& invoices);
    bool GetSupplierInvoices(QList<CSupplierInvoice>& invoices);

    // Hands the closing transactions in the SIE file to Pallas, which books them. The file is deleted once Pallas had it.
    bool ExportClosingTransactions(const QString& sieFile, const QString& dateText, int expected);
    // Has Pallas write a type 2 and a type 4 file for the fiscal year of the date; they are the caller's to delete.
    bool FetchSieFiles(QString& file2, QString& file4, const QString& dateText);

    QString database;

private:
    const PallasEntryPoints& Entries() const;
    bool IsBureauMode() const;
    // Every record of the customer (1) or supplier (2) ledger at the closing date, in the library's order.
    void ReadDueLedger(int kind, const std::function<void(const DueLedgerRecord&)>& take);

    const Books& books;
    std::unique_ptr<PallasLibrary> library;
};

// The folder from App Paths of "Pallas.exe"; empty when Pallas is not installed.
QString GetPallasProgramPath();
bool IsPallasInstalled();

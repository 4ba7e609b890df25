// What the open closing asks of the program's windows: the report type of a first report, a company's missing type, and that the windows
// of its accounts close before it does.
#pragma once

#include "closing/store/ClosingLinks.h"

class Books;
class QWidget;

class CClosingWindows : public IClosingWindows {
public:
    CClosingWindows(Books& books, QWidget& mainWindow) : books(books), mainWindow(mainWindow) {}

    /// "Visa resultat" and the account analysis.
    void CloseAccountWindows() override;
    std::optional<ReportTypeChoice> ChooseReportType(ReportTypeDialog dialog) override;
    std::optional<CompanyType> SelectCompanyType(const QString& companyFolder, const QString& closingName,
                                                 const QString& companyName) override;

private:
    Books& books;
    QWidget& mainWindow;
};

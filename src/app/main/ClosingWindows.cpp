#include "app/main/ClosingWindows.h"

#include "closing/ui/accounts/KontostellningDlg.h"
#include "closing/ui/analysis/TrackKontoDlg.h"
#include "closing/ui/start/SelectCompanyTypeDlg.h"
#include "report/ui/ARBolagTypDlg.h"

void CClosingWindows::CloseAccountWindows()
{
    CKontostellningDlg::CloseWindow();
    CTrackKontoDlg::CloseWindow();
}

std::optional<ReportTypeChoice> CClosingWindows::ChooseReportType(ReportTypeDialog dialog)
{
    return ::ChooseReportType(dialog, books, &mainWindow);
}

std::optional<CompanyType> CClosingWindows::SelectCompanyType(const QString& companyFolder, const QString& /*closingName*/,
                                                              const QString& companyName)
{
    // The dialog writes the type into the company file when it ends with OK, and has told where it could not.
    CSelectCompanyTypeDlg dialog(CSelectCompanyTypeDlg::Mode::Plain, companyFolder, companyName, &mainWindow);
    return dialog.DoModal() == IdOk ? std::optional(dialog.GetCompanyType()) : std::nullopt;
}

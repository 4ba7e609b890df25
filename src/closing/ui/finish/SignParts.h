// The annual report as it goes to the e-signing service: the choice of its parts, the name of the PDF, and the service's pages.
#pragma once

#include "app/base/dialogs/BaseDialog2.h"
#include "report/annual/print/RepVisitorPrint.h"
#include "report/editor/ARSel.h"

class CBokfData;
class CPCheckButton;

/// The annual report's printer for signing: it prints only the chosen parts, preselected by rule set and, but for a closing that is
/// filed digitally, confirmed by the user.
class CKelvoSignRepVisitorPrint : public CRepVisitorPrint {
public:
    explicit CKelvoSignRepVisitorPrint(CBokfData& data);
    bool IsConfirmed() const { return confirmed; }
    CARSel& GetSelection() { return choice; }

    /// Marks the parts of the closing's kind; true when the user is to confirm them.
    bool PreselectParts(const ClosingSettings& closing);
    /// A part is marked when its name, framed by tabs, is in the list.
    void MarkParts(QStringView list);
    /// Prints the marked parts only.
    void ApplySelection();

private:
    CARSel choice;
    bool confirmed = true;
};

/// Lets the user choose the parts of the annual report to be signed.
class CSelectARSignItemsDlg : public CBaseDialog2 {
public:
    static constexpr int firstPart = 1100;
    explicit CSelectARSignItemsDlg(CARSel& choice);

protected:
    void Build() override;
    void EndWithOK() override;

private:
    CARSel& choice;
    QList<CPCheckButton*> boxes;
};

/// "Årsredovisning 2021 Exempelbolaget AB (2026-03-16 10.00.00).pdf"; a fiscal year of two calendar years reads "2020-2021 " and so
/// gives a double blank.
QString MakeSignPdfName(QStringView title, const CBokfData& data);
/// The e-signing service's pages, from the setting "KelvoSignUrl"; under ".invalid" while none is set.
QString GetSignServiceUrl();
QString GetSignServiceLoginUrl();
/// Opens the login page, or says that no address of the service is set.
bool OpenSignServiceLogin();
bool OpenSignServicePage(const QString& address);
QString FormatSigningCheckSummary(int errors, int warnings);

/*
 * Puts together up to four printouts of the mapping table and runs the dialog that chooses among
 * them. The dialog turns its tick boxes into a MappingReportChoice, enables its two buttons by it
 * and passes it on to PrintMappingReports. That function adds the reports either to the caller's
 * job or to a document of its own, which it then prints or previews, and its answer decides
 * whether the dialog closes.
 */
#include "closing/ui/accounts/MappingReports.h"

#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/print/job/PrintDocument.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/store/BokfData.h"
#include "print/reports/KopplingPr.h"
#include "print/reports/SRUPr.h"

namespace {

constexpr int printTemplate = 88;

} // namespace

int PrintMappingReports(CPrintHandler* job, bool addOnly, bool preview, const MappingReportChoice& choice)
{
    if (!choice.Any()) {
        PMessageBoxInfo(u"Det fanns inget att skriva ut");
        return 0;
    }
    // Stays empty when the caller brings a job, and is then the sign further down that printing is
    // left to the caller, whatever addOnly says.
    std::unique_ptr<CPrintDocument> own;
    if (!job) {
        own = std::make_unique<CPrintDocument>();
        own->mode = preview ? PlayMode::Preview : PlayMode::Print;
        own->outputMode = preview ? OutputMode::Preview : OutputMode::Print;
        own->printDialog = PrintDialog::Shown;
        job = own.get();
    }
    const auto add = [job](std::unique_ptr<CPrintData> report, int parameter) {
        job->AddHeaderProvider(*report, parameter);
        job->AddOwnedPrintData(std::move(report), parameter);
    };
    // Always in this order, whatever the order of choosing.
    // The printouts of the print centre's mapping table.
    Books& books = Frame().GetBooks();
    CBlkCollection& blocks = Frame().Data().blocks;
    // The field-code reports list what the appendices would show when opened, also those computed before the last booking.
    if (choice.fieldCode1 || choice.fieldCode2)
        blocks.RecalculateStaleBlocks();
    const CBlkCollection* appendices = &blocks;
    if (choice.byAccount)
        add(std::make_unique<CKopplingPr>(books), 0);
    if (choice.byBaseAccount)
        add(std::make_unique<CKopplingPrBasNummer>(books), 0);
    // Both field-code reports are of the same class and differ by the parameter alone: 1 for field
    // code 1, but 0 for field code 2.
    if (choice.fieldCode1)
        add(std::make_unique<CSRUPr>(books, appendices), 1);
    if (choice.fieldCode2)
        add(std::make_unique<CSRUPr>(books, appendices), 0);
    if (addOnly || !own)
        return 1;
    if (!own->PrintEveryPage())
        return 1;
    // The preview takes over the document; a printed one is destroyed here on return.
    if (preview)
        PrintHost().ShowPreview(std::move(own), PreviewKind::Modal);
    else
        own->PrintRecordedPages();
    return 1;
}

CKopplingPrintDlg::CKopplingPrintDlg(QWidget* parent) : CBaseDialog(parent) {}

void CKopplingPrintDlg::Build()
{
    using namespace ui;
    SetTemplate(printTemplate, u"Skriv ut");
    SetLayout(Column{Check(ByAccount, u"Kopplingstabell (efter konto)"), Check(ByBaseAccount, u"Kopplingstabell (efter baskonto)"),
                     Check(FieldCode1, u"Fältkod 1"), Check(FieldCode2, u"Fältkod 2"),
                     Buttons{Default(Print, u"Skriv &ut ...", [this] { EndWithOK(); }),
                             Button(Preview, u"F&örhandsgranska", [this] { OnPreview(); }), Cancel(), Help()}});
}

void CKopplingPrintDlg::OnInitDialog()
{
    // 0 is none of the dialog's control ids: the call is there to set the buttons from the boxes
    // as they stand at opening.
    OnCtrlCommitted(0);
}

MappingReportChoice CKopplingPrintDlg::GetChoice() const
{
    const auto ticked = [this](int id) { return GetItem<CPCheckButton>(id)->isChecked(); };
    // The values follow the order of the struct's fields, not that of the boxes on screen. All are
    // bool, so a swap would compile and print the wrong report.
    return {ticked(ByAccount), ticked(FieldCode1), ticked(FieldCode2), ticked(ByBaseAccount)};
}

void CKopplingPrintDlg::OnCtrlCommitted(int id)
{
    const bool any = GetChoice().Any();
    EnableItem(Print, any);
    EnableItem(Preview, any);
    CBaseDialog::OnCtrlCommitted(id);
}

void CKopplingPrintDlg::Run(bool preview)
{
    // 0 means that nothing was chosen, and then the dialog stays open for another try.
    if (PrintMappingReports(nullptr, false, preview, GetChoice()) != 0)
        EndDialog(IdOk);
}

void CKopplingPrintDlg::EndWithOK()
{
    Run(false);
}

void CKopplingPrintDlg::OnPreview()
{
    Run(true);
}

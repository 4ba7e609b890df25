/*
 * Shows the lines of a conversion report in a list and prints the same lines through the preview.
 * The dialog and ConversionReportPrint both keep references to the caller's report and closing,
 * which must outlive them. The flag printed links the two halves: PreviewAndPrint sets it, and
 * EndWithOK asks before closing while it is unset.
 */
#include "closing/ui/session/KonvertDlg.h"

#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/PrintData.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/MLDC.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/Platform/Prompt.h"
#include "app/base/FrameServices.h"
#include "closing/model/PageHeader.h"
#include "closing/store/BokfData.h"

namespace {

enum Control { Lines = 9714, Close = 1000, PrintButton = 1004 };
constexpr QStringView title = u"Konverteringsinformation";

class ConversionReportPrint : public CPrintData {
public:
    ConversionReportPrint(const QStringList& report, const CBaseBokfData& closing) : report(report), closing(closing) {}

    void PrintPageHeader(int, int page) override
    {
        ::PrintPageHeader(*this, closing, title.toString(), page);
        LineFeed(100);
        PrintHorizontalLine(0, 100);
    }

    bool Print(int) override
    {
        const ReportFont& font = GetReportFont();
        SetFont(font.face, font.points);
        for (const QString& line : report) {
            // Empty lines are left out here as in the list, so paper and screen show the same
            // lines.
            if (line.isEmpty())
                continue;
            // The lines are plain text, so characters that the printing would read as markup are
            // escaped first.
            PrintMultiLineText(EscapeMarkup(line), font.face, font.points, 0, 100);
            LineFeed(100);
        }
        return true;
    }

private:
    const QStringList& report;
    const CBaseBokfData& closing;
};

} // namespace

CKonvertDlg::CKonvertDlg(const QStringList& report, const CBaseBokfData& closing, QWidget* parent)
    : CBaseDialog(parent), report(report), closing(closing)
{}

void CKonvertDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, title);
    SetLayout(Column{Stretch(List(Lines).Into(list).MinSize(100, 16)),
                     Buttons{Default(Close, u"&Stäng", [this] { EndWithOK(); }),
                             Button(PrintButton, u"S&kriv ut ...", [this] { PreviewAndPrint(); }), Help()}});
}

void CKonvertDlg::OnInitDialog()
{
    for (const QString& line : report) {
        if (!line.isEmpty())
            list->AddString(line);
    }
    GotoCtrl(Lines);
}

void CKonvertDlg::EndWithOK()
{
    // Once printed is set the question is skipped. Any answer but the first leaves the dialog
    // open.
    if (printed || PMessageBoxQuestion(u"Utskrift har inte gjorts. Tryck 'Avbryt' för att återgå till konverteringslistan.",
                                       u"Fortsätt...;Avbryt", 1, 2) == 1)
        EndDialog(IdOk);
}

void CKonvertDlg::PreviewAndPrint()
{
    ConversionReportPrint printout(report, closing);
    auto job = std::make_unique<CPrintHandler>(PlayMode::Preview);
    // One object supplies both the page header and the body.
    job->AddHeaderProvider(printout);
    job->AddPrintData(printout);
    PreviewEveryPage(std::move(job), this);
    // Coming back from the preview counts as printed, and closing no longer asks.
    printed = true;
}

void ShowConversionReport(const QStringList& report)
{
    // The temporary dialog lives until DoModal returns, so its reference to report holds
    // throughout.
    CKonvertDlg(report, Frame().Data().books.closing, Frame().MainWindow()).DoModal();
}

#include "Util/PUtil/controls/AbortDlg.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Version.h"

#include <QApplication>
#include <QProgressBar>

namespace {

enum Control { Waiting = 1487 };
constexpr int templateId = 107;
constexpr int barSteps = 1000;
// Work may ask after every row without being slowed by it.
constexpr int pumpMilliseconds = 20;

} // namespace

CAbortDlg::CAbortDlg(ProgressRequest request, QWidget* owner) : CPDialog2(owner), request(std::move(request)) {}

void CAbortDlg::Build()
{
    using namespace ui;
    SetTemplate(::templateId, request.caption.value_or(ApplicationTitle()));
    SetLayout(Column{Paragraph(request.text).Id(Waiting), Widget(NoCtrlId, new QProgressBar).Into(bar), Buttons{Cancel()}});
    bar->setTextVisible(false);
    bar->setRange(0, 0);
}

void CAbortDlg::Open()
{
    setWindowModality(Qt::ApplicationModal);
    Create();
    CenterOverMainWindow();
    show();
    RecalcScrollSize();
    QApplication::processEvents();
}

void CAbortDlg::SetText(const QString& text)
{
    // Work that tells its file at every piece of it, as a packing does, is not slowed by drawing the same text again.
    if (text == request.text) {
        Pump();
        return;
    }
    request.text = text;
    SetItemText(Waiting, text);
    if (sizeHint().height() > height())
        RecalcScrollSize();
    // A new text must be seen even when the work that it announces never pumps.
    GetDlgItem(Waiting)->repaint();
    Pump();
}

void CAbortDlg::SetFraction(qint64 done, qint64 total)
{
    bar->setMaximum(total > 0 ? barSteps : 0);
    if (total > 0)
        bar->setValue(static_cast<int>(qBound<qint64>(0, done, total) * barSteps / total));
}

void CAbortDlg::HideCancelButton()
{
    ShowItem(IdCancel, false);
    RecalcScrollSize();
    Pump();
}

bool CAbortDlg::Pump()
{
    if (!aborted && (!sincePump.isValid() || sincePump.hasExpired(pumpMilliseconds))) {
        QApplication::processEvents();
        sincePump.start();
    }
    return !aborted;
}

void CAbortDlg::OnCancel()
{
    if (!aborted && !GetDlgItem(IdCancel)->isHidden())
        aborted = request.cancelQuestion.isEmpty() || QuestionBox(request.cancelQuestion) == BoxAnswer::Yes;
}

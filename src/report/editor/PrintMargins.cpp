/*
 * Loads the stored print offsets of the default printer into two text fields, keeps OK disabled
 * while either text is not a usable number, and writes both back as one settings string. The
 * printer name fetched in OnInitDialog is also the key that EndWithOK writes under, so a change of
 * default printer while the dialog is open does not move the values to another printer.
 */
#include "report/editor/PrintMargins.h"

#include "Util/PUtil/controls/PEdit.h"
#include "Util/PUtil/print/job/PrintHost.h"
#include "Util/PUtil/values/Num.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"

QString GetDefaultPrinterDevice()
{
    const std::optional<PrinterSettings> printer = PrintHost().DefaultPrinter();
    return printer ? printer->name : QString();
}

CPrintMargins::CPrintMargins(QWidget* parent) : CBaseDialog(parent) {}

void CPrintMargins::Build()
{
    using namespace ui;
    SetTemplate(212, u"Justering av bilageutskrift");
    SetLayout(Column{Paragraph(u"Här kan du ange om du vill att utskriften ska flyttas åt höger / nedåt på pappret (positiva värden) eller "
                               u"åt vänster / uppåt (negativa värden).")
                         .MinSize(44, 3),
                     Group(u"Flytta utskriften (mm)", Form{{u"i &sidled:", Edit(Horizontal, horizontal).MaxLength(5).Width(6)},
                                                           {u"i h&öjdled:", Edit(Vertical, vertical).MaxLength(5).Width(6)}}),
                     Buttons{Button(TestPage, u"&Testsida").Hidden().Enabled(false), Spring(), Ok(u"OK", IdOk), Cancel(), Help()}});
}

void CPrintMargins::OnInitDialog()
{
    device = GetDefaultPrinterDevice();
    const PrintAdjustment adjustment = ReadPrintAdjustment(device);
    // No control shows the flag; it is held only so that EndWithOK can write it back unchanged.
    flag = adjustment.flag;
    horizontal = QString::number(adjustment.horizontal);
    vertical = QString::number(adjustment.vertical);
    // Sets the state of OK from the loaded values, before the user has touched a field.
    OnCtrlChanged(0);
}

bool CPrintMargins::AreValuesValid() const
{
    // A comma is refused because it separates the fields of the stored string: horizontal 2,
    // vertical -3 and flag 0 are kept as "2,-3, 0".
    for (const QString& text : {QString(horizontal), QString(vertical)}) {
        const CNum0 number = CNum0::FromText(text);
        if (text.trimmed().isEmpty() || number.IsInvalid() || number.IsEmpty() || text.contains(u','))
            return false;
    }
    return true;
}

void CPrintMargins::OnCtrlChanged(int id)
{
    CBaseDialog::OnCtrlChanged(id);
    EnableItem(IdOk, AreValuesValid());
}

void CPrintMargins::EndWithOK()
{
    CommitFocusedCtrl();
    if (!AreValuesValid())
        return;
    // The values belong to the default printer: without one they have nowhere to be kept, which the user is told.
    if (device.isEmpty())
        PMessageBoxInfo(u"Justeringen kan inte sparas eftersom ingen skrivare är installerad. Den sparas för den förvalda skrivaren och "
                        u"gäller när bilagorna skrivs ut på den.");
    else
        WriteSettingString(device, QString("%1,%2, %3").arg(horizontal, vertical).arg(flag));
    CBaseDialog::EndWithOK();
}

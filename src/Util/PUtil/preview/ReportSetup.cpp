#include "Util/PUtil/preview/ReportSetup.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PCombo.h"
#include "Util/PUtil/controls/PMScroll.h"
#include "Util/PUtil/print/ReportFont.h"
#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/Platform/Prompt.h"

#include <QFont>

using namespace Qt::StringLiterals;

namespace {

enum Control { Faces = 2833, Size = 2834, Sample = 2835 };
constexpr int setupTemplateId = 163;
constexpr int smallestSample = 4;

} // namespace

CReportSetup::CReportSetup(QWidget* parent) : CPDialog2(parent), presetFace(GetReportFont().face) {}

bool CReportSetup::Edit(QWidget* parent)
{
    CReportSetup dialog(parent);
    return dialog.DoModal() == IdOk;
}

int CReportSetup::ReadSize(const QString& text)
{
    QString digits = text.trimmed();
    digits.remove(u'\u00A0').remove(u' ');
    qsizetype end = 0;
    if (end < digits.size() && (digits[end] == u'-' || digits[end] == u'+'))
        ++end;
    while (end < digits.size() && digits[end].isDigit())
        ++end;
    return digits.left(end).toInt();
}

void CReportSetup::Build()
{
    using namespace ui;
    SetTemplate(setupTemplateId, u"Rapportinställningar");
    auto* shown = new QLabel("Rapport");
    shown->setAlignment(Qt::AlignCenter);
    shown->setMinimumSize(240, 90);
    SetLayout(
        Column{Group(u"Tecken",
                     Column{Form{{u"&Teckensnitt:", DropDown(Faces).Into(faces).Width(30)}}, Stretch(Widget(Sample, shown).Into(sample)),
                            Form{{u"&Storlek:", Row{WithSpin(ui::Edit(Size, TypeId::Int).Width(4).Into(size)), Spring()}}}}),
               Buttons{Ok(), Cancel(), Help()}});
}

void CReportSetup::OnInitDialog()
{
    faces->ResetContent();
    // The faces that pages are set in, with the metric twins of the faces that the printouts name, so that these can be chosen
    // although no font has their name.
    QStringList families = InstalledFontFamilies();
    // A face that this machine lacks, as one from another machine's settings, stays the choice: with none chosen, OK would leave the
    // report font without a name, and the settings keep nothing of the printouts without one.
    if (!presetFace.isEmpty() && !families.contains(presetFace, Qt::CaseInsensitive))
        families << presetFace;
    families.sort(Qt::CaseInsensitive);
    faces->AddItems(families);
    const int chosen = FindItemNoCase(*faces, presetFace);
    faces->setCurrentIndex(chosen);
    size->SetTextValue(QString::number(GetReportFont().points));
    RefreshSample();
}

void CReportSetup::OnCtrlCommitted(int id)
{
    if (id == 0 || id == Faces || id == Size)
        RefreshSample();
    CPDialog2::OnCtrlCommitted(id);
}

void CReportSetup::RefreshSample()
{
    QFont font(faces->currentIndex() >= 0 ? faces->GetText() : QString());
    font.setPointSize(qMax(smallestSample, ReadSize(size->GetText())));
    sample->setFont(font);
}

void CReportSetup::EndWithOK()
{
    // The settings keep only these sizes from one run to the next: any other would print for this run and silently be 10 points at
    // the next start, and no points at all would lay out every printout without a line.
    const int points = ReadSize(size->GetText());
    if (points < smallestReportPoints || points > largestReportPoints) {
        PMessageBoxWarning(
            u"Ange storleken som ett helt antal punkter, från %1 till %2."_s.arg(smallestReportPoints).arg(largestReportPoints));
        GotoCtrl(Size);
        return;
    }
    SetReportFont({faces->currentIndex() >= 0 ? faces->GetText() : QString(), points});
    EndDialog(IdOk);
}

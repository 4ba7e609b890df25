#include "closing/ui/finish/SignParts.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/Settings.h"
#include "closing/store/BokfData.h"
#include "closing/ui/finish/DigitalPages.h"
#include "report/annual/control/ReportCtrl.h"
#include "report/annual/model/DocIds.h"
#include "report/annual/model/ReportRub.h"

namespace {

constexpr QStringView signUrlKey = u"KelvoSignUrl";
constexpr QStringView builtInSignUrl = u"https://sign.kelvo.invalid/";

constexpr QStringView digitalParts =
    u"\tFörsättsblad årsredovisning\tFörvaltningsberättelse\tResultaträkning\tBalansräkning\tNoter\tUnderskrifter\t";
constexpr QStringView k2Parts =
    u"\tFörsättsblad årsredovisning\tInnehållsförteckning\tFörvaltningsberättelse\tResultaträkning\tBalansräkning\tNoter"
    u"\tNoter till resultaträkning\tNoter till balansräkning\tUnderskrifter\t";
constexpr QStringView k3Parts =
    u"\tFörsättsblad årsredovisning\tInnehållsförteckning\tFörvaltningsberättelse\tResultaträkning\tBalansräkning"
    u"\tKassaflödesanalys\tNoter\tUnderskrifter\t";
constexpr QStringView annualAccountsParts =
    u"\tFörsättsblad delårsrapport\tFörsättsblad årsredovisning\tFörsättsblad årsbokslut\tFörsättsblad årsvallkor"
    u"\tInnehållsförteckning\tResultaträkning\tBalansräkning\tNoter\tUnderskrifter\t";

} // namespace

CKelvoSignRepVisitorPrint::CKelvoSignRepVisitorPrint(CBokfData& data)
    : CRepVisitorPrint(data.GetReport(), data.statements), choice(data.GetReport())
{
    choice.BuildDocumentList();
    // Without documents there is nothing to choose, and a PDF of nothing would fail only after its name was asked for.
    if (choice.GetCount() == 0) {
        WarningBox(u"Årsredovisningshandlingarna har inte skapats i detta företag ännu.");
        confirmed = false;
        return;
    }
    if (PreselectParts(data.books.closing)) {
        CSelectARSignItemsDlg dialog(choice);
        confirmed = dialog.DoModal() == IdOk;
    }
    ApplySelection();
}

bool CKelvoSignRepVisitorPrint::PreselectParts(const ClosingSettings& closing)
{
    if (closing.digitalSubmission) {
        MarkParts(digitalParts);
        return false;
    }
    switch (closing.framework) {
    case RuleSet::K2: MarkParts(k2Parts); break;
    case RuleSet::K3: MarkParts(k3Parts); break;
    case RuleSet::K2AnnualAccounts: MarkParts(annualAccountsParts); break;
    default: MarkParts({}); break;
    }
    return true;
}

void CKelvoSignRepVisitorPrint::MarkParts(QStringView list)
{
    const auto listed = [list](QStringView name) {
        return !name.isEmpty() && list.contains(u'\t' + name.toString() + u'\t', Qt::CaseInsensitive);
    };
    // A statement that the user renamed in the tree is still the part of that name.
    for (CARSel::Entry& entry : choice.Entries())
        entry.selected = entry.document && (listed(entry.document->name) || listed(StatementNameOfDocId(entry.document->docId)));
    ApplySelection();
}

void CKelvoSignRepVisitorPrint::ApplySelection()
{
    selection.clear();
    for (const CARSel::Entry& entry : choice.Entries())
        if (entry.document)
            selection.insert(entry.document, entry.selected);
}

CSelectARSignItemsDlg::CSelectARSignItemsDlg(CARSel& choice) : choice(choice) {}

void CSelectARSignItemsDlg::Build()
{
    using namespace ui;
    SetTemplate(175, u"Välj dokument för utskrift");
    QList<Item> parts;
    for (int index = 0; index < choice.GetCount(); ++index) {
        const CARSel::Entry& entry = choice.Entries()[index];
        CPCheckButton* box = nullptr;
        parts.append(Check(firstPart + index, entry.document ? EscapeMnemonics(entry.document->name) : QString()).Into(box));
        box->setChecked(entry.selected);
        boxes.append(box);
    }
    SetLayout(Column{Label(u"Markera de delar av årsredovisningen som ska signeras:"), Group(u"Dokument", Column(parts)),
                     Buttons{Spring(), Ok(), Cancel(), Help()}});
}

void CSelectARSignItemsDlg::EndWithOK()
{
    for (int index = 0; index < boxes.size() && index < choice.GetCount(); ++index)
        choice.Entries()[index].selected = boxes[index]->isChecked();
    CBaseDialog2::EndWithOK();
}

QString MakeSignPdfName(QStringView title, const CBokfData& data)
{
    const FiscalYear& year = data.books.closing.ThisYear();
    const int first = year.start.GetYear();
    const int last = year.end.GetYear();
    const QString years = first == last ? QString::number(first) : QString("%1-%2 ").arg(first).arg(last);
    const QString name =
        QString("%1 %2 %3 (%4).pdf").arg(title, years, data.books.closing.GetCompanyName(), Clock::Now().toString(u"yyyy-MM-dd HH.mm.ss"));
    return MakeValidFileName(name);
}

QString GetSignServiceUrl()
{
    QString address = ReadSettingString(signUrlKey).trimmed();
    if (address.isEmpty())
        address = builtInSignUrl.toString();
    if (!address.contains(u':'))
        address.prepend(u"https://");
    return address.endsWith(u'/') ? address : address + u'/';
}

QString GetSignServiceLoginUrl()
{
    return GetSignServiceUrl() + QStringLiteral("login");
}

bool OpenSignServiceLogin()
{
    return OpenSignServicePage(GetSignServiceLoginUrl());
}

bool OpenSignServicePage(const QString& address)
{
    if (QUrl(address).host().endsWith(u".invalid")) {
        InfoBox(u"Adressen till tjänsten Kelvo Sign är inte inställd (KelvoSignUrl i programmets inställningar). Ladda upp PDF-filen i "
                u"tjänsten när du har tillgång till den.");
        return false;
    }
    return OpenUrl(address);
}

QString FormatSigningCheckSummary(int errors, int warnings)
{
    if (errors == 0 && warnings == 0)
        return QStringLiteral("Vallkorskontrollen innehåller inga fel eller varningar.");
    if (errors == 0)
        return QString("Vallkorskontrollen innehåller %1.").arg(FormatWarningCount(warnings));
    if (warnings == 0)
        return QString("Vallkorskontrollen innehåller %1 fel som bör ses över.").arg(errors);
    return QString("Vallkorskontrollen innehåller %1 och %2 fel som bör ses över.").arg(FormatWarningCount(warnings)).arg(errors);
}

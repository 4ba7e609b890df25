#include "closing/ui/start/SelectCompanyTypeDlg.h"

#include "Util/PUtil/controls/PRadio.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/CompanyFile.h"
#include "closing/ui/start/CompanyRegister.h"

namespace {
enum Control {
    LimitedCompany = 1679,
    NonProfit = 1683,
    Partnership = 8114,
    SoleTrader = 8115,
    OrgNumber = 1264,
    Name = 1697,
    Explanation = 9577
};
constexpr int companyTypeTemplate = 326;
} // namespace

CSelectCompanyTypeDlg::CSelectCompanyTypeDlg(Mode mode, QString companyFolder, QString companyName, QWidget* parent)
    : CStartGuidePage(parent), mode(mode), companyFolder(std::move(companyFolder)), companyName(std::move(companyName))
{}

void CSelectCompanyTypeDlg::Build()
{
    using namespace ui;
    const QStringList texts = CompanyTypeTexts();
    SetTemplate(companyTypeTemplate, mode == Mode::Guide ? u"Nytt Vallkor - Välj företagsform" : u"Välj företagsform");
    const Item buttons = mode == Mode::Guide ? GuideButtons(Back::None) : Buttons{Help(), Spring(), Ok(u"&OK", IdOk), Cancel()};
    SetLayout(Column{
        Info(Explanation, u"SelectCompanyType"),
        Form{
            {u"Organisationsnummer:", Label(GetFileNameOfPath(QString(companyFolder).chopped(companyFolder.endsWith(u'/')))).Id(OrgNumber)},
            {u"Företagsnamn:", Label(companyName).Id(Name)}},
        Group(
            u"Företagsform",
            Radios(type, {{LimitedCompany, texts[1], 1}, {NonProfit, texts[2], 2}, {Partnership, texts[3], 3}, {SoleTrader, texts[4], 4}})),
        Stretch(Spring()), buttons});
}

void CSelectCompanyTypeDlg::EndWithOK()
{
    // A company without its type asks again at every opening, so a failed write must not pass unnoticed. The guide cannot make a
    // closing where it cannot write, and stays; a closing that is opened, as one in a folder only to be read, opens with the type.
    if (!WriteCompanyFile(companyFolder, {companyName, GetCompanyType()})) {
        if (mode == Mode::Guide) {
            PMessageBoxWarning(QString("Kan inte skapa datafil i '%1'").arg(companyFolder));
            return;
        }
        PMessageBoxWarning(QString("Kan inte skapa datafil i '%1'. Företagsformen gäller tills vallkoret stängs, och frågas efter igen "
                                   "nästa gång det öppnas.")
                               .arg(companyFolder));
    }
    CStartGuidePage::EndWithOK();
}

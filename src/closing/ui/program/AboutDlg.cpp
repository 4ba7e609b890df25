/*
 * Lays out a box of fixed pictures and buttons around one line of text, which AboutVersionText
 * makes from the program's file version. Build ties each button to its command, and OnInitDialog
 * then only moves the focus. No setting is edited or stored here.
 */
#include "closing/ui/program/AboutDlg.h"

#include "Util/PUtil/controls/Pictures.h"
#include "Util/Platform/Version.h"
#include "app/base/help/HelpSystem.h"
#include "app/base/tools/SystemInfoDlg.h"

#include <QLabel>

namespace {

constexpr int dateLength = 10;
constexpr QSize bannerSize{498, 85}, logoSize{99, 20};

// Centred in its room, and cut at its edges when the room is smaller.
QLabel* PictureLabel(QStringView name, QSize size)
{
    auto* label = new QLabel;
    label->setPixmap(PictureIcon(name).pixmap(size));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumSize(size);
    return label;
}

} // namespace

QString AboutVersionText(const QString& fileVersion)
{
    // The limit at 0 keeps first and sliced inside a text that is shorter than the date. A text of
    // 16 characters gives a head of 6 and leaves the last 10 for the brackets; one of 4 characters
    // has an empty head and stands whole in the brackets.
    const qsizetype headLength = std::max<qsizetype>(fileVersion.size() - dateLength, 0);
    return QString("{bfss8:Version %1%2}{fss8:(%3)}").arg(fileVersion.first(headLength), QString(), fileVersion.sliced(headLength));
}

CAboutDlg::CAboutDlg(QWidget* parent) : CBaseDialog(parent) {}

void CAboutDlg::Build()
{
    using namespace ui;
    SetTemplate(100, QString("Om %1%2").arg(QString(), ApplicationTitle()));
    SetLayout(Column{Widget(Banner, PictureLabel(u"ABOUT_BANNER", bannerSize)),
                     Row{Label(AboutVersionText(GetProgramVersionString(u"FileVersion"))).Id(Version).MinSize(0, 1), Spring()},
                     Buttons{Button(TermsOfUse, u"&Licensavtal", [] { OpenTermsOfUse(); }),
                             Button(SystemInfo, u"S&ysteminfo ...", [] { ShowSystemInfo(); }), Spring(), Ok(u"S&täng", Close)},
                     Separator(), Widget(Logo, PictureLabel(u"ABOUT_LOGO", logoSize))});
}

// The box opens on "Stäng", its default, so that Enter closes it; the buttons before it stand first in the row.
void CAboutDlg::OnInitDialog()
{
    CBaseDialog::OnInitDialog();
    GotoCtrl(Close);
}

void CAboutDlg::ShowSystemInfo()
{
    // Before :: only scopes and types are looked up, so SystemInfo does not mean the button id of
    // that name here, as it does in Build.
    const QList<SystemInfoRow> rows = {
        {"Operativsystem", SystemInfo::OperatingSystem},  {"Tillgängligt användarminne", SystemInfo::FreeMemoryShare},
        {"Sökväg programmet", SystemInfo::ProgramFolder}, {"Programmets datafiler", SystemInfo::DataFolder},
        {"Sökväg inifil", SystemInfo::SettingsFolder},    {"Sökväg loggfil", SystemInfo::LogFolder}};
    CSystemInfoDlg(rows).DoModal();
}

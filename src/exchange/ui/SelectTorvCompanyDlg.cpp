/*
 * Lists the companies of Torvik or Pallas and hands back the chosen one as a path or a client
 * code. For Torvik the folders under the current folder are scanned and read one by one; for
 * Pallas the client list is fetched. The list is filled at the start and again after browsing, and
 * each row carries the folder or code from which EndWithOK builds the result. CompanyChooserDialog
 * offers the dialog to the links, and LoadCompanies uses the same sources without a window.
 */
#include "exchange/ui/SelectTorvCompanyDlg.h"

#include "Util/PUtil/controls/EllipsisDelegate.h"
#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PCheckButton.h"
#include "Util/PUtil/values/POrgNo.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "closing/model/Books.h"
#include "exchange/links/PallasAPI.h"
#include "exchange/links/VallkorTorvAPI.h"

#include <QHeaderView>
#include <QTreeWidget>

namespace {
enum Control { Companies = 9714, Browse = 1843, OkButton = 1000, SameOrgNumber = 2931 };
constexpr int folderRole = Qt::UserRole;

// Both valid or empty, and written alike.
bool SameOrgNumberAs(const CPOrgNo& reference, const QString& text)
{
    // What is compared is the text that CPOrgNo gives back for each number, not the text as it was
    // read.
    const CPOrgNo number(text);
    return reference.IsValid() && number.IsValid() && reference.ToText() == number.ToText();
}
} // namespace

CSelectTorvCompanyDlg::CSelectTorvCompanyDlg(const Books& closingBooks, const CompanyChoiceRequest& choice, QWidget* parent)
    : CPDialog2(parent), books(closingBooks), request(choice), currentFolder(choice.startFolder),
      kit(std::make_unique<CSelectTorvCompanyTorvAPI>(closingBooks.startData.IsStandalone()))
{}

// Defined here because the header only declares the kit's class, and the unique_ptr needs the
// complete type to delete it.
CSelectTorvCompanyDlg::~CSelectTorvCompanyDlg() = default;

void CSelectTorvCompanyDlg::Build()
{
    using namespace ui;
    SetTemplate(templateId, u"Välj företag i Kelvo Torvik/Pallas");
    list = new QTreeWidget;
    list->setRootIsDecorated(false);
    list->setItemDelegate(new EllipsisDelegate(list));
    list->setColumnCount(2);
    list->setHeaderLabels({QStringLiteral("Namn"), request.source == CompanyListSource::Pallas ? QStringLiteral("Företagsnummer")
                                                                                               : QStringLiteral("Företagsmapp")});
    list->header()->setSectionResizeMode(QHeaderView::Stretch);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    SetMinimumSizeInChars(*list, 60, 8);
    SetLayout(Column{Labelled(u"Välj &företag:", Stretch(Widget(Companies, list))),
                     Check(SameOrgNumber, u"&Visa endast bolag med samma organisationsnummer"),
                     Buttons{Button(Browse, u"&Bläddra ...", [this] { OnBrowse(); }), Default(OkButton, u"OK", [this] { EndWithOK(); }),
                             Cancel(), Help()}});
    QObject::connect(list, &QTreeWidget::itemSelectionChanged, list, [this] { OnCompanySelChange(); });
    QObject::connect(list, &QTreeWidget::itemDoubleClicked, list, [this] { EndWithOK(); });
}

void CSelectTorvCompanyDlg::OnInitDialog()
{
    // Kept, hidden and disabled, for the template's sake: nothing reads it.
    ShowItem(SameOrgNumber, false);
    EnableItem(SameOrgNumber, false);
    if (request.source == CompanyListSource::Torvik) {
        if (!kit->IsTdkAvailable()) {
            WarningBox(u"Kan inte hitta Kelvo Torvik. Kontrollera att Kelvo Torvik finns installerat och är aktiverat.");
            EndDialog(IdCancel);
            // EndDialog does not leave this function; without the return the list would still be
            // scanned and filled.
            return;
        }
        setWindowTitle(QStringLiteral("Välj företag i Kelvo Torvik"));
    } else {
        setWindowTitle(QStringLiteral("Välj företag i Kelvo Pallas"));
        ShowItem(Browse, false);
    }
    FillCompanyList();
}

// With useKit the name comes from the kit alone. Otherwise the company's own data is read first,
// and the kit is asked only if that fails. The kit is not asked for an organisation number, so an
// entry that it named alone has none to match in the list.
bool CSelectTorvCompanyDlg::ReadCompanyInfo(const QString& companyPath, CCompanyInfoTorv& entry)
{
    QString name, orgNumber;
    int first = 0, second = 0;
    bool read = false;
    if (request.useKit)
        read = kit->GetCompanyNameEx(companyPath, 1, name, first, second);
    else
        read = ReadPrmDbfCompany(companyPath, name, orgNumber) || kit->GetCompanyNameEx(companyPath, 0, name, first, second);
    if (!read)
        return false;
    entry.name = name;
    entry.orgNumber = orgNumber;
    // Only the last part of the path is kept: C:\Bolag\F12 becomes F12, and EndWithOK puts it
    // together with the current folder again.
    entry.folder = GetFileNameOfPath(companyPath);
    return true;
}

void CSelectTorvCompanyDlg::ScanCompanyFolders(const QString& folder, CompanyList& found)
{
    found.clear();
    // The list holds full paths.
    for (const QString& path : ListFolders(folder)) {
        CCompanyInfoTorv entry;
        // A folder that cannot be read as a company is left out without a message.
        if (ReadCompanyInfo(path, entry)) {
            entry.kind = 1;
            found.append(entry);
        }
    }
}

void CSelectTorvCompanyDlg::FillCompanyList()
{
    CPOrgNo reference(request.orgNumber);
    // The number in the request goes first; the closing's own is used only when the request has
    // none.
    if (request.orgNumber.isEmpty())
        reference = CPOrgNo(books.startData.OrgNr.GetText());
    // Clearing the list and setting the current row would otherwise call OnCompanySelChange while
    // the rows are being built.
    const QSignalBlocker quiet(list);
    list->clear();
    if (request.source == CompanyListSource::Torvik) {
        ScanCompanyFolders(currentFolder, companies);
    } else {
        companies.clear();
        CPallasAPI(books).GetClientList(companies);
    }
    QTreeWidgetItem* selected = nullptr;
    for (const CCompanyInfoTorv& company : std::as_const(companies)) {
        auto* row = new QTreeWidgetItem(list, {company.name, company.folder});
        row->setData(0, folderRole, company.folder);
        // The loop goes on after a match, so the last of several matching companies is selected. A
        // company without a number matches only when the reference is empty too.
        if (SameOrgNumberAs(reference, company.orgNumber) || (reference.IsEmpty() && company.orgNumber.isEmpty()))
            selected = row;
    }
    if (selected)
        list->setCurrentItem(selected);
    // Rows are enough to enable OK, even if none was selected above; EndWithOK itself checks that
    // there is a current row.
    EnableItem(OkButton, list->topLevelItemCount() > 0);
}

void CSelectTorvCompanyDlg::OnBrowse()
{
    if (request.source != CompanyListSource::Torvik)
        return;
    const QString chosen = ChooseFolder(u"Välj katalog", currentFolder);
    // Without a new folder the list and its selection stay as they are.
    if (chosen.isEmpty() || chosen == currentFolder)
        return;
    currentFolder = chosen;
    FillCompanyList();
}

void CSelectTorvCompanyDlg::OnCompanySelChange()
{
    // Qt can keep an item current after it has been deselected, so both are tested.
    EnableItem(OkButton, list->currentItem() != nullptr && list->currentItem()->isSelected());
}

void CSelectTorvCompanyDlg::EndWithOK()
{
    const QTreeWidgetItem* row = list->currentItem();
    if (!row)
        return;
    // F12 under C:\Bolag gives C:\Bolag\F12. With an empty current folder the row's text stands
    // alone, which is what a Pallas client code needs, so a Pallas request must come with an empty
    // startFolder.
    result = AppendPath(currentFolder, row->data(0, folderRole).toString());
    if (currentFolder.isEmpty())
        result = row->data(0, folderRole).toString();
    EndDialog(IdOk);
}

CompanyChooserDialog::CompanyChooserDialog(const Books& closingBooks) : books(closingBooks)
{
    InstallCompanyChooser(this);
}

CompanyChooserDialog::~CompanyChooserDialog()
{
    // Installs null whichever chooser is in place at the time, so a successor may be made only
    // after this one is destroyed.
    InstallCompanyChooser(nullptr);
}

std::optional<QString> CompanyChooserDialog::ChooseCompany(const CompanyChoiceRequest& request)
{
    CSelectTorvCompanyDlg dialog(books, request);
    if (dialog.DoModal() != IdOk)
        return std::nullopt;
    // An empty optional means that the user cancelled; after OK the result is copied out before
    // the dialog goes.
    return dialog.result;
}

void LoadCompanies(const Books& books, CompanyListSource source, const QString& folder, CompanyList& found)
{
    if (source == CompanyListSource::Pallas) {
        CPallasAPI(books).GetClientList(found);
        return;
    }
    // Made only for its scanning and never shown. That works because ScanCompanyFolders touches no
    // control, and it must stay so: list is null until Build has run.
    CSelectTorvCompanyDlg scanner(books, {.source = source, .startFolder = folder});
    scanner.ScanCompanyFolders(folder, found);
}

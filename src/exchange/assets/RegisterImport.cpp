/*
 * Asks the fixed-asset register for its data and hands the resulting document to CImportAnl. Each
 * of the two commands is sent first and its direct reply ignored; Poll then asks for the result
 * until a status tag says finished or failed. The company list must come first, since the user's
 * choice from it gives the id that the second command names. The import object is made only after
 * both answers have arrived, so a cancel or failure during the fetch returns before any import
 * begins.
 */
#include "exchange/assets/RegisterImport.h"

#include "Util/PUtil/files/PXMLReader.h"
#include "Util/PUtil/values/Format.h"
#include "Util/PUtil/values/POrgNo.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/XmlEscape.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "closing/store/BokfData.h"
#include "exchange/assets/ImportAnl.h"

#include <QThread>

namespace {

constexpr QStringView companyListCommand = u"<ROOT><KOMMANDO>SKAPAFÖRETAGSLISTA</KOMMANDO><KUNDNR>%s</KUNDNR></ROOT>";
constexpr QStringView fetchCommand = u"<ROOT><KOMMANDO>HÄMTA</KOMMANDO></ROOT>";
constexpr QStringView assetDataCommand =
    u"<ROOT><KOMMANDO>SKAPATILLGÅNGSDATA</KOMMANDO><FÖRETAGSID>%d</FÖRETAGSID><TILLOCHMED>%s</TILLOCHMED></ROOT>";
constexpr QStringView progressText = u"Import från Kelvo Vedivezodovadu...";
constexpr QStringView failed = u"Hämtningen misslyckades.";
// Between two questions to a register that is still working.
constexpr int pollPauseMs = 100;

// Holds the one factory that CreateRegisterExport calls and InstallRegisterExportFactory replaces.
// It starts empty, which stands for no register.
RegisterExportFactory& Factory()
{
    static RegisterExportFactory factory;
    return factory;
}

enum class Reply { Finished, Failed, Working };

// Searches the raw text instead of parsing it, so the tags must stand exactly like this, in
// capitals and without blanks. A reply with neither tag, an empty one included, counts as still
// working and makes Poll ask again.
Reply KindOf(const QString& reply)
{
    if (reply.contains(u"<STATUS>OK</STATUS>"))
        return Reply::Finished;
    return reply.contains(u"<STATUS>FEL</STATUS>") ? Reply::Failed : Reply::Working;
}

// Names compare without regard to case, å, ä and ö too.
bool IsName(const pugi::xml_node& node, QStringView name)
{
    return CompareTextNoCase(QString::fromUtf8(node.name()), name) == 0;
}

// Walks the children by hand because pugixml's own lookup by name is case-sensitive. No match
// gives an empty node, whose text and attributes read as empty, so callers can chain on the
// result.
pugi::xml_node Child(const pugi::xml_node& node, QStringView name)
{
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling())
        if (IsName(child, name))
            return child;
    return {};
}

QString Attribute(const pugi::xml_node& node, QStringView name)
{
    for (pugi::xml_attribute attribute = node.first_attribute(); attribute; attribute = attribute.next_attribute())
        if (CompareTextNoCase(QString::fromUtf8(attribute.name()), name) == 0)
            return QString::fromUtf8(attribute.value());
    return {};
}

// The reply's "ROOT"; none in an unreadable one.
pugi::xml_node RootOf(pugi::xml_document& document, const QString& reply)
{
    // pugixml copies the buffer, so the bytes may go when this returns. The node points into the
    // document, which the caller must therefore keep alive while using it.
    const QByteArray bytes = reply.toUtf8();
    if (!document.load_buffer(bytes.constData(), size_t(bytes.size()), pugi::parse_default, pugi::encoding_utf8))
        return {};
    return Child(document, u"ROOT");
}

// Asks for the result of the last command until the register has it, the user cancels, or the register fails.
std::optional<QString> Poll(IRegisterExport& register_)
{
    Progress progress(progressText);
    for (;;) {
        QString reply = register_.RegisterExportCommand(fetchCommand.toString());
        switch (KindOf(reply)) {
        case Reply::Finished: return reply;
        case Reply::Failed: {
            const QString message = GetRegisterErrorText(reply);
            PMessageBoxWarning(message.isEmpty()
                                   ? failed.toString()
                                   : Format(u"Hämtningen misslyckades.\n\nMeddelande från Kelvo Vedivezodovadu:\n%s", message));
            return std::nullopt;
        }
        case Reply::Working: break;
        }
        // Asked only after a reply that is still working, so a result that has already arrived is
        // returned even if the user has cancelled meanwhile.
        if (!progress.Continue()) {
            PMessageBoxWarning(u"Hämtningen avbröts.");
            return std::nullopt;
        }
        QThread::msleep(pollPauseMs);
    }
}

} // namespace

std::unique_ptr<IRegisterExport> CreateRegisterExport()
{
    return Factory() ? Factory()() : nullptr;
}

RegisterExportFactory InstallRegisterExportFactory(RegisterExportFactory factory)
{
    return std::exchange(Factory(), std::move(factory));
}

QString GetRegisterErrorText(const QString& reply)
{
    pugi::xml_document document;
    const pugi::xml_node root = RootOf(document, reply);
    if (!root) {
        PMessageBoxWarning(failed);
        return {};
    }
    return QString::fromUtf8(Child(root, u"FELTEXT").text().get());
}

bool ChooseRegisterCompany(std::vector<CForetagsInfo>& companies, const QString& reply, const RegisterImportChoices& choices, int& id)
{
    pugi::xml_document document;
    const pugi::xml_node root = RootOf(document, reply);
    if (!root || QString::fromUtf8(Child(root, u"RETURTYP").text().get()).compare(u"OK", Qt::CaseInsensitive) == 0) {
        PMessageBoxWarning(failed);
        return false;
    }
    for (pugi::xml_node child = root.first_child(); child; child = child.next_sibling())
        if (IsName(child, u"FÖRETAG"))
            companies.push_back({.orgNo = Attribute(child, u"ORGNR"),
                                 .name = Attribute(child, u"NAMN"),
                                 .folder = Attribute(child, u"SÖKVÄG"),
                                 .id = Attribute(child, u"FÖRETAGSID").toInt()});
    if (companies.empty()) {
        PMessageBoxWarning(u"Inget företag kunde hittas.");
        return false;
    }
    // Without a callback nobody can choose, which counts as a cancel. On every false return id is
    // left as the caller set it.
    const std::optional<int> chosen = choices.chooseCompany ? choices.chooseCompany(companies) : std::nullopt;
    if (!chosen)
        return false;
    id = *chosen;
    return true;
}

bool BelongsToClosing(const CForetagsInfo& company, const CBokfData& data)
{
    const CKHAppData& current = data.books.company;
    const CPOrgNo closingNumber = current.OrgNr;
    CPOrgNo companyNumber;
    companyNumber.SetText(company.orgNo);
    // A valid number in the closing is compared through ToText on both sides, and the register's
    // number must then be valid too. Otherwise the register's text is compared as it stands,
    // ignoring case.
    const bool sameNumber = closingNumber.IsValid() ? companyNumber.IsValid() && closingNumber.ToText() == companyNumber.ToText()
                                                    : CompareTextNoCase(closingNumber.ToText(), company.orgNo) == 0;
    if (!sameNumber)
        return false;
    const QString folder = data.books.startData.DataFolder;
    return data.books.startData.IsStandalone() || folder.isEmpty() || company.folder.startsWith(folder, Qt::CaseInsensitive);
}

void ImportFromRegister(CBokfData& data, std::vector<CForetagsInfo>& companies, const RegisterImportChoices& choices)
{
    const std::unique_ptr<IRegisterExport> register_ = CreateRegisterExport();
    if (!register_) {
        PMessageBoxWarning(u"Funktionen kräver att Kelvo Vedivezodovadu 2003 eller senare är installerad.");
        return;
    }
    const QString customer = data.books.startData.IsStandalone() ? QString() : QString(data.books.startData.KundNr);
    register_->RegisterExportCommand(Format(companyListCommand, EscapeXmlText(customer)));
    const std::optional<QString> list = Poll(*register_);
    int id = -1;
    if (!list || !ChooseRegisterCompany(companies, *list, choices, id))
        return;
    // CXMLReader::CheckFiscalYear refuses a document whose value date differs from this periodEnd,
    // so the register must be asked for the same date.
    const CPDate& closingDate = data.books.closing.ThisYear().periodEnd;
    register_->RegisterExportCommand(Format(assetDataCommand, id, closingDate.HasDate() ? closingDate.ToString() : QString()));
    const std::optional<QString> assets = Poll(*register_);
    if (!assets)
        return;
    CImportAnl import(data);
    import.textMode = true;
    import.chooseAppendices = choices.chooseAppendices;
    import.Import(*assets);
}

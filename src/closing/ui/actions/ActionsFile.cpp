/*
 * Writes the three action lists of the books as XML and reads such a file back into them. An
 * appendix action is written with the account intervals of its appendix instead of the appendix
 * code, and reading turns the intervals into codes again through IAppendixAccounts. Reading first
 * decodes the bytes, checks the root and the three sections and collects every action in
 * ReadAction entries. Only then are the lists emptied and refilled, so a refused file leaves them
 * as they were.
 */
#include "closing/ui/actions/ActionsFile.h"

#include "closing/ui/actions/AppendixAccounts.h"

#include "Util/PUtil/files/PXMLWriter.h"
#include "Util/PUtil/files/StoredText.h"
#include "Util/PUtil/values/StrUtil.h"
#include "Util/PUtil/values/XmlEscape.h"
#include "Util/Platform/Clock.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/Progress.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "app/base/FrameServices.h"
#include "closing/model/Books.h"
#include "closing/model/UserTemplates.h"
#include "report/statements/IntervalText.h"
#include <pugixml.hpp>

#include <QStringDecoder>

#include <map>
#include <set>

namespace {

constexpr QStringView root = u"Åtgärder";
constexpr QStringView general = u"Generella";
constexpr QStringView appendix = u"Bilage";
constexpr QStringView annualReport = u"AtgarderArsredovisning";
constexpr QStringView action = u"Åtgärd";
constexpr int oldFileVersion = 131;
// Below these, the numbers of an older file are converted.
constexpr int generalThreshold = 57, appendixThreshold = 278, annualReportThreshold = 19;
const QString filter = QStringLiteral("MAL-filer (*.mal)|*.mal|Alla filer (*.*)|*.*");

} // namespace

// Writes what an action is, but not its tick, date, signature, comments or references.
void ExportXml(CPXMLWriter& writer, const ActionList& list, QStringView name, const IAppendixAccounts* accounts)
{
    const bool ofAppendices = list.GetKind() == ActionListKind::Appendix;
    writer.Append(QString("<%1>\r\n").arg(name));
    for (const CAtgardPost& post : list.Posts()) {
        writer.Append(QString("<%1>\r\n").arg(action));
        writer.WriteElementInt(u"Nr", post.number.GetValue());
        if (!ofAppendices)
            writer.WriteElementInt(u"SortOrder", post.sortOrder.GetValue());
        writer.WriteElement(u"Kontroll", post.text);
        writer.WriteElementInt(u"RadNr", post.rowNumber.GetValue());
        // SortOrder stands after RadNr here but before Kontroll in the other lists. ReadSection
        // goes by the names of the elements, so the order makes no difference to it.
        if (ofAppendices) {
            writer.WriteElementInt(u"SortOrder", post.sortOrder.GetValue());
            // Without accounts, or for an appendix without intervals, the element is left out
            // altogether.
            if (const QString intervals = accounts ? accounts->IntervalsOfAppendix(post.code.GetValue()) : QString(); !intervals.isEmpty())
                writer.WriteElement(u"KontoIntervall", intervals);
        }
        writer.Append(QString("</%1>\r\n").arg(action));
    }
    writer.Append(QString("</%1>\r\n").arg(name));
}

namespace {

bool IsOldActionFile(const pugi::xml_document& document)
{
    const pugi::xml_node top = document.document_element();
    if (QString::fromUtf8(top.name()) != root)
        return true;
    // A file without a version counts as 0 and so as old; 131 itself is the first version that is
    // not.
    return top.attribute("version").as_int(0) < oldFileVersion;
}

// Finds the first child element of that name, whatever its case, and passes over comments and
// text. The empty node it gives otherwise tests as false, which ReadActionsFile relies on.
pugi::xml_node FindChild(const pugi::xml_node& parent, QStringView name)
{
    for (pugi::xml_node child = parent.first_child(); child; child = child.next_sibling())
        if (child.type() == pugi::node_element && CompareTextNoCase(QString::fromUtf8(child.name()), name) == 0)
            return child;
    return {};
}

struct ReadAction {
    CAtgardPost post;
    QString intervals;
};

// Takes each child element of the section as an action, whatever it is called. Unknown elements
// inside it are skipped, a missing one leaves the post's initial value, and a number that cannot
// be read becomes 0.
std::vector<ReadAction> ReadSection(const pugi::xml_node& section, bool old, int threshold, StoredTextCuts& cuts)
{
    std::vector<ReadAction> read;
    for (pugi::xml_node element = section.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element)
            continue;
        ReadAction& entry = read.emplace_back();
        for (pugi::xml_node child = element.first_child(); child; child = child.next_sibling()) {
            const QString name = QString::fromUtf8(child.name());
            const QString text = QString::fromUtf8(child.text().get());
            const auto is = [&](QStringView wanted) { return CompareTextNoCase(name, wanted) == 0; };
            if (is(u"Nr"))
                entry.post.number = text.trimmed().toInt();
            else if (is(u"Kontroll"))
                entry.post.text = CDString(cuts.Fit(text, u"Åtgärd"));
            else if (is(u"RadNr"))
                entry.post.rowNumber = text.trimmed().toInt();
            else if (is(u"SortOrder"))
                entry.post.sortOrder = text.trimmed().toInt();
            else if (is(u"KontoIntervall"))
                entry.intervals = text;
        }
        // Done after all the child elements are read, since Nr may stand anywhere among them and
        // the conversion concerns that number.
        if (old)
            entry.post.ConvertOldNumbering(threshold);
    }
    return read;
}

// The file brings what an action is; what was done about it belongs to the closing. An action that the list holds already, by its
// number and its appendix, keeps its marks and comments, this year's and last year's, when the file brings it anew.
class ActionWork {
public:
    explicit ActionWork(const ActionList& list)
    {
        // Keeps copies, so they outlive the emptying of the list. If two posts share number and
        // code, the first one is kept.
        for (const CAtgardPost& post : list.Posts())
            work.try_emplace({post.number.GetValue(), post.code.GetValue()}, post);
    }

    CAtgardPost Apply(const CAtgardPost& read) const
    {
        const auto found = work.find({read.number.GetValue(), read.code.GetValue()});
        if (found == work.end())
            return read;
        // Starts from the post that the list held and replaces just the three values that come
        // from the file. A field added to the file must be copied here too, or it is lost for
        // actions the list already holds.
        CAtgardPost post = found->second;
        post.text = read.text;
        post.sortOrder = read.sortOrder;
        post.rowNumber = read.rowNumber;
        return post;
    }

private:
    std::map<std::pair<int, int>, CAtgardPost> work;
};

void ImportXml(ActionList& list, const std::vector<ReadAction>& read)
{
    // Must be made before the list is emptied, or there would be no marks and comments left to
    // keep.
    const ActionWork work(list);
    list.RemoveAllPosts();
    for (const ReadAction& entry : read)
        list.AddPost(work.Apply(entry.post));
}

// An action goes to every appendix that serves an account of its intervals, once each.
void ImportXml(CBilageAtgardHanterare& list, const std::vector<ReadAction>& read, const std::map<int, int>& appendices)
{
    const ActionWork work(list);
    list.RemoveAllPosts();
    for (const ReadAction& entry : read) {
        std::set<int> codes;
        // The map goes from account to appendix, and several accounts may share one. If accounts
        // 1910 and 1920 both belong to appendix 5 and both lie in the intervals, the first adds a
        // post with code 5 and the second is skipped by the set. An action whose intervals hold
        // none of the accounts is not added at all.
        for (const auto& [account, appendixNumber] : appendices) {
            if (codes.contains(appendixNumber) || !IsAccountInIntervals(account, entry.intervals))
                continue;
            codes.insert(appendixNumber);
            // The code is set before Apply, because it is half of the key by which the earlier
            // post is found.
            CAtgardPost post = entry.post;
            post.code = appendixNumber;
            list.AddPost(work.Apply(post));
        }
    }
}

} // namespace

// Accounts may be null; the appendix actions are then written without their intervals.
QByteArray WriteActionsFile(const Books& books, const IAppendixAccounts* accounts)
{
    CPXMLWriter writer;
    writer.Append(u"<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>");
    writer.Append(QString("<%1 savedBy='Kelvo Vallkor' savedOn='%2' companyName='%3' organizationalNumber='%4' version='%5'>\r\n")
                      .arg(root, Clock::Today().toString(u"yyyy-MM-dd"), EscapeXmlText(books.closing.GetCompanyName()),
                           EscapeXmlText(books.closing.GetOrgNumber()))
                      .arg(actionsFileVersion));
    ExportXml(writer, books.generalActions, general, accounts);
    ExportXml(writer, books.appendixActions, appendix, accounts);
    ExportXml(writer, books.annualReportActions, annualReport, accounts);
    writer.Append(QString("</%1>\r\n").arg(root));
    return EncodeText(writer.text, CodePage::Windows1252);
}

namespace {

// The program writes the file in its single-byte character set, and reads it so whatever its declaration says. A file that an editor
// or another program saved in UTF-8, with that declaration or still with the old one, was refused, for its root "Åtgärder" was not
// found among the garbled letters: bytes that are UTF-8 throughout, and whose text the closing can store, are read as UTF-8.
QByteArray ActionsFileText(const QByteArray& bytes)
{
    const QByteArrayView byteOrderMark("\xEF\xBB\xBF");
    const QByteArrayView body = bytes.startsWith(byteOrderMark) ? QByteArrayView(bytes).sliced(byteOrderMark.size()) : bytes;
    // Stateless makes a sequence broken off at the end of the bytes count as an error, instead of
    // being kept for a next call.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    // In the single-byte set "Åt" is the bytes C5 74. C5 opens a two-byte sequence in UTF-8, which
    // 74 cannot continue, so such a file fails here and is decoded as Windows-1252 below.
    if (const QString text = utf8(body); !utf8.hasError() && CanEncodeText(text))
        return text.toUtf8();
    return DecodeText(bytes, CodePage::Windows1252).toUtf8();
}

} // namespace

bool ReadActionsFile(Books& books, const QByteArray& bytes, const IAppendixAccounts* accounts)
{
    const QByteArray text = ActionsFileText(bytes);
    pugi::xml_document document;
    // The encoding is stated outright, for the text is UTF-8 by now even where its declaration
    // names another.
    if (!document.load_buffer(text.constData(), static_cast<size_t>(text.size()), pugi::parse_default, pugi::encoding_utf8))
        return false;
    const pugi::xml_node top = document.document_element();
    const pugi::xml_node sections[] = {FindChild(top, general), FindChild(top, appendix), FindChild(top, annualReport)};
    // All three sections must be there, though each may be empty. This is the last point where the
    // file is refused; after it the lists are changed.
    if (QString::fromUtf8(top.name()) != root || !sections[0] || !sections[1] || !sections[2])
        return false;
    const bool old = IsOldActionFile(document);
    StoredTextCuts cuts;
    const std::vector<ReadAction> generalRead = ReadSection(sections[0], old, generalThreshold, cuts);
    const std::vector<ReadAction> appendixRead = ReadSection(sections[1], old, appendixThreshold, cuts);
    const std::vector<ReadAction> annualReportRead = ReadSection(sections[2], old, annualReportThreshold, cuts);
    // One StoredTextCuts has followed all three sections, so Tell comes once for the whole file.
    cuts.Tell();
    ImportXml(books.generalActions, generalRead);
    // Without accounts the intervals cannot be turned into appendices, so the appendix list keeps
    // its posts even though its section was read.
    if (accounts)
        ImportXml(books.appendixActions, appendixRead, accounts->AppendicesOfAccounts());
    ImportXml(books.annualReportActions, annualReportRead);
    return true;
}

void ExportActions(Books& books)
{
    const QString proposal = GetUserTemplateFolder(books) + QString("Åtgärder_%1.mal").arg(GetCompanyNameForFileName(books));
    const QString path = ChooseFileToSave(u"Export av Åtgärder", filter, proposal, u"mal");
    if (path.isEmpty())
        return;
    const ClosingAppendixAccounts accounts(Frame().Data());
    if (!WriteFileSafely(path, WriteActionsFile(books, &accounts))) {
        PMessageBoxWarning(QString("Kan ej skapa '%1'.").arg(path));
        return;
    }
    PMessageBoxInfo(u"Export av åtgärder är klar");
}

// The closing is unlocked after a file has been chosen, so cancelling does not touch it, and
// before anything is read into the lists.
void ImportActions(Books& books)
{
    WaitCursor wait;
    const QString path = ChooseFileToOpen(u"Import av Åtgärder", filter, GetUserTemplateFolder(books));
    if (path.isEmpty())
        return;
    // A refused unlock has told the user why; the file is not to blame.
    if (!books.closing.UnlockForEdit())
        return;
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    const ClosingAppendixAccounts accounts(Frame().Data());
    // A file that could not be opened and one with the wrong content end in the same warning.
    const bool read = bytes && ReadActionsFile(books, *bytes, &accounts);
    // Sent after a refused file too, when the lists are unchanged, and before the warning is
    // shown.
    Frame().pages.BroadcastRefresh();
    if (!read)
        PMessageBoxWarning(QString("Filen '%1' är inte en godkänd åtgärdsfil.").arg(path));
}

/*
 * Keeps the files embedded as appendices in memory, stores them together in one file and opens
 * copies of them. One COLEHandler, made by InstallOleHandler and reached through GetOleHandler,
 * owns the objects; an object belongs to an appendix by its number, which is matched against the
 * nodes of the appendix tree. Load and Save share one record layout. Objects are found only while
 * the ready flag is set, and keepStoredFile, which Load sets, stops both new objects and saving. A
 * printed page shows a text in place of the object.
 */
#include "blocks/ui/OleAppendices.h"

#include "Util/PUtil/files/PCacheFile.h"
#include "Util/PUtil/values/Format.h"
#include "Util/Platform/Desktop.h"
#include "Util/Platform/FileChoice.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/engine/tree/BilageTreeNodePtrList.h"
#include "closing/store/BokfData.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>

#include <algorithm>
#include <memory>

namespace {

// What stands before each object of this program's own; objects of other programs begin otherwise.
constexpr QByteArrayView itemTag = "VKFILE01";
constexpr PageRect fallbackRect{1440, 1440, 20000, 25000};

// What an embedded appendix may be, and so what is opened of one: documents of the office programs and pictures, none that runs
// macros or scripts.
constexpr QStringView oleDocumentTypes[] = {u"pdf", u"doc", u"docx", u"xls",  u"xlsx", u"rtf", u"odt", u"ods", u"txt",
                                            u"csv", u"png", u"jpg",  u"jpeg", u"bmp",  u"gif", u"tif", u"tiff"};
// Must name the same extensions as oleDocumentTypes: InsertNewItem tests the chosen file against
// that list, so a type added only here could be picked but would then be refused.
constexpr QStringView oleDocumentFilter =
    u"Dokument och bilder (*.pdf;*.doc;*.docx;*.xls;*.xlsx;*.rtf;*.odt;*.ods;*.txt;*.csv;*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff)|"
    u"*.pdf;*.doc;*.docx;*.xls;*.xlsx;*.rtf;*.odt;*.ods;*.txt;*.csv;*.png;*.jpg;*.jpeg;*.bmp;*.gif;*.tif;*.tiff";

// Looks at what follows the last dot: "Avtal.v2.PDF" counts as pdf, while a name without a dot has
// an empty suffix and matches no type.
bool IsOleDocumentType(QStringView path)
{
    const QString suffix = QFileInfo(path.toString()).suffix();
    return std::ranges::any_of(oleDocumentTypes, [&](QStringView type) { return suffix.compare(type, Qt::CaseInsensitive) == 0; });
}

// Holds null until InstallOleHandler has run, so callers of GetOleHandler must be ready for null.
std::unique_ptr<COLEHandler>& Handler()
{
    static std::unique_ptr<COLEHandler> handler;
    return handler;
}

// The byte order is fixed, so that a file written on one machine reads the same on another;
// Reader::Int is the counterpart.
void AppendInt(QByteArray& bytes, qint32 value)
{
    char buffer[4];
    qToLittleEndian(value, buffer);
    bytes.append(buffer, 4);
}

// Reads forward through the file's bytes; a count is checked against what is left.
class Reader {
public:
    // Keeps a view and no copy: the bytes must outlive the reader and the parts it hands out.
    explicit Reader(QByteArrayView bytes) : bytes(bytes) {}
    std::optional<qint32> Int()
    {
        if (Left() < 4)
            return {};
        const qint32 value = qFromLittleEndian<qint32>(bytes.data() + position);
        position += 4;
        return value;
    }
    std::optional<QByteArrayView> Bytes(qint64 count)
    {
        // A negative length from a damaged file is stopped here too, before it reaches sliced, and
        // the position stays where it was.
        if (count < 0 || count > Left())
            return {};
        const QByteArrayView part = bytes.sliced(position, count);
        position += count;
        return part;
    }
    qint64 Left() const { return bytes.size() - position; }

private:
    QByteArrayView bytes;
    qint64 position = 0;
};

// Reads one record in the order Save writes it: tag, name length, name, content length, content,
// appendix number. Each step runs only if the one before gave a value, so an empty number at the
// end stands for a failure anywhere. A name "a.pdf" with 10 bytes of content takes 8+4+5+4+10+4 =
// 35 bytes.
std::optional<COLEExCntrItem> ReadItem(Reader& reader)
{
    const std::optional<QByteArrayView> tag = reader.Bytes(itemTag.size());
    if (!tag || *tag != itemTag)
        return {};
    const std::optional<qint32> nameLength = reader.Int();
    const std::optional<QByteArrayView> name = nameLength ? reader.Bytes(*nameLength) : std::nullopt;
    const std::optional<qint32> contentLength = name ? reader.Int() : std::nullopt;
    const std::optional<QByteArrayView> content = contentLength ? reader.Bytes(*contentLength) : std::nullopt;
    const std::optional<qint32> number = content ? reader.Int() : std::nullopt;
    if (!number)
        return {};
    const QString fileName = QString::fromUtf8(*name);
    // ActivateItem joins this name to a temporary folder, so a name with a path in it makes the
    // whole record invalid.
    if (!IsPlainName(fileName))
        return {};
    return COLEExCntrItem{.appendixNumber = *number, .fileName = fileName, .content = content->toByteArray()};
}

} // namespace

CBlkOleBilaga::CBlkOleBilaga(const BlockSetup& setup) : CBlkData2(setup)
{
    SetModified();
}

bool CBlkOleBilaga::ReadExtraState(CPCacheFile& file)
{
    const bool read = CBlkData2::ReadExtraState(file);
    SetModified();
    return read;
}

// Adds one page object for the appendix, or answers false when the tree has no OLE node with its
// number. If several nodes match, the last one is used.
bool CBlkOleBilaga::Print(int)
{
    const CBilageTreeNodePtrList* tree = AppendixTreeOf(GetContext());
    const CBilageNodeInfo* node = nullptr;
    if (tree)
        for (const CBilageNodeInfo& each : tree->Nodes())
            if (each.appendixNumber == GetAppendixNumber() && each.blockKind == BlockKind::OleAppendix)
                node = &each;
    if (!node)
        return false;
    COLEHandler* handler = GetOleHandler();
    // Without this, a handler whose document is closed would find no object, and the page would
    // stay empty.
    if (handler)
        handler->EnsureDocument();
    const bool hasItem = handler && handler->FindOleItemOfAppendix(node);
    // The part of the node text before the first tab is used: "Bilaga 3\tAvtal" gives "Bilaga 3".
    AddPageObject(std::make_unique<COLECommand>(node->text.section(u'\t', 0, 0), hasItem));
    return true;
}

COLEHandler::COLEHandler(CBilageTreeNodePtrList& tree) : tree(tree) {}

// Takes over the file's objects all together or not at all. They are collected in a list of their
// own, so a record that fails halfway leaves the handler empty, with keepStoredFile set.
bool COLEHandler::Load(const IGetBinDir& folder)
{
    EnsureDocument();
    items.clear();
    modified = false;
    keepStoredFile = false;
    const QString path = folder.GetBinPath(fileName.toString());
    const std::optional<QByteArray> bytes = ReadWholeFile(path);
    if (!bytes) {
        // A file that is there but cannot be read is not replaced either.
        keepStoredFile = QFileInfo::exists(path);
        return false;
    }
    Reader reader(*bytes);
    const std::optional<qint32> count = reader.Int();
    std::vector<COLEExCntrItem> read;
    for (qint32 index = 0; count && index < *count; ++index) {
        std::optional<COLEExCntrItem> item = ReadItem(reader);
        if (!item)
            break;
        read.push_back(std::move(*item));
    }
    // A count of 3 with two readable records fails, and so do bytes left over after the last
    // record. A file of four zero bytes passes as a valid, empty list.
    if (!count || *count < 0 || qint64(read.size()) != *count || reader.Left() != 0) {
        // Objects of other programs, or a damaged file: it stays as it is.
        keepStoredFile = true;
        return false;
    }
    items = std::move(read);
    return true;
}

// Answers true also when nothing was written, because the file is kept or the user gave up. In
// both cases modified stays as it was; only a completed write clears it.
bool COLEHandler::Save(const IGetBinDir& folder)
{
    EnsureDocument();
    if (keepStoredFile)
        return true;
    const QString path = folder.GetBinPath(fileName.toString());
    QByteArray bytes;
    AppendInt(bytes, qint32(items.size()));
    for (const COLEExCntrItem& item : items) {
        bytes.append(itemTag.data(), itemTag.size());
        const QByteArray name = item.fileName.toUtf8();
        AppendInt(bytes, qint32(name.size()));
        bytes.append(name);
        AppendInt(bytes, qint32(item.content.size()));
        bytes.append(item.content);
        AppendInt(bytes, item.appendixNumber);
    }
    // A read-only file of the closing's is replaced all the same.
    if (QFileInfo(path).exists())
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    // The user may try again, or let the latest changes go and keep the file as it was. Cancel is the default, so that a run that
    // takes the default answers cannot go round for ever.
    constexpr int cancelButton = 2;
    while (!WriteFileSafely(path, bytes)) {
        if (QuestionBox(u"Ett fel uppstod då OLE-bilagorna skulle sparas.\n\nOm du väljer Avbryt kommer dina senaste ändringar av "
                        u"OLE-bilagorna inte att sparas. Försök aktivera OLE-bilagorna och välj sedan 'Spara som' i respektive program.",
                        BoxButtons::RetryCancel, BoxIcon::Question, cancelButton) != BoxAnswer::Retry)
            return true;
    }
    modified = false;
    return true;
}

// Finds the object through the block's node, so it must be called while the node is still in the
// tree. The erasure compares addresses and removes just that object, even if another carries the
// same number.
void COLEHandler::DeleteItemOf(const CBlkData2& block)
{
    if (COLEExCntrItem* item = FindItemOfBlock(block)) {
        std::erase_if(items, [item](const COLEExCntrItem& each) { return &each == item; });
        modified = true;
    }
}

void COLEHandler::Reset()
{
    CloseDocument();
    EnsureDocument();
}

// Until EnsureDocument is called again, lookups answer null and DeleteItem answers false. Clearing
// keepStoredFile also lifts the hold on the stored file, so Load must run again before a Save for
// the file to be protected.
void COLEHandler::CloseDocument()
{
    ready = false;
    items.clear();
    modified = false;
    keepStoredFile = false;
}

// The pointer leads into the vector and holds only until the list changes next. The new object has
// appendix number 0 until the caller sets it.
COLEExCntrItem* COLEHandler::InsertNewItem()
{
    EnsureDocument();
    // Save would not write the object while the stored file is kept, so none is taken in.
    if (keepStoredFile)
        return nullptr;
    const QString path = ChooseFileToOpen(u"Skapa OLE-bilaga", oleDocumentFilter);
    if (path.isEmpty())
        return nullptr;
    // The filter of the file dialog is no guarantee of the type, so the chosen name is tested
    // here.
    if (!IsOleDocumentType(path)) {
        WarningBox(Format(u"'%s' är inte ett dokument eller en bild som kan bäddas in som bilaga.", path));
        return nullptr;
    }
    const std::optional<QByteArray> content = ReadWholeFile(path);
    if (!content) {
        WarningBox(Format(u"Kan inte läsa '%s'.", path));
        return nullptr;
    }
    items.push_back({.fileName = QFileInfo(path).fileName(), .content = *content});
    modified = true;
    return &items.back();
}

bool COLEHandler::CreateItemForAppendix(const CBilageNodeInfo& node)
{
    COLEExCntrItem* item = InsertNewItem();
    if (!item)
        return false;
    // The number must be set before ActivateItem, which looks the object up by it.
    item->appendixNumber = node.appendixNumber;
    return ActivateItem(node);
}

COLEExCntrItem* COLEHandler::FindOleItemOfAppendix(const CBilageNodeInfo* node)
{
    if (!ready || !node)
        return nullptr;
    const auto found = std::ranges::find(items, node->appendixNumber, &COLEExCntrItem::appendixNumber);
    return found == items.end() ? nullptr : &*found;
}

COLEExCntrItem* COLEHandler::FindItemOfBlock(const CBlkData2& block)
{
    return FindOleItemOfAppendix(tree.FindNode(block));
}

// Writes the content under its own name into a temporary folder and opens that copy. The copy is
// not read back here, so item->content stays as it was.
bool COLEHandler::ActivateItem(const CBilageNodeInfo& node)
{
    COLEExCntrItem* item = FindOleItemOfAppendix(&node);
    if (!item)
        return false;
    const QString folder = MakeTempFolder(u"ole");
    if (folder.isEmpty())
        return false;
    const QString path = AppendPath(folder, item->fileName);
    if (!WriteFileSafely(path, item->content))
        return false;
    // The type list is passed along because a name that came from the stored file has only been
    // tested for being plain, not for its extension.
    item->open = ShellOpenDocumentOfType(path, oleDocumentTypes);
    return item->open;
}

// Removes every object with the node's number, and marks the list as modified even when there was
// none.
bool COLEHandler::DeleteItem(const CBilageNodeInfo& node)
{
    if (!ready)
        return false;
    std::erase_if(items, [&node](const COLEExCntrItem& each) { return each.appendixNumber == node.appendixNumber; });
    modified = true;
    return true;
}

COLECommand::COLECommand(const QString& nodeText, bool hasItem)
    : CPrintCommandEx(fallbackRect), fallbackText(nodeText.isEmpty() ? QStringLiteral("OLE-bilagan kunde inte förhandsgranskas.")
                                                                     : Format(u"OLE-bilagan '%s' kunde inte förhandsgranskas.", nodeText)),
      hasItem(hasItem)
{}

void COLECommand::Play(CCanvas& canvas, PlayMode) const
{
    // Objects are files of other programs, which this one cannot draw.
    if (hasItem)
        canvas.DrawText(fallbackText, rect, TextFlag::SingleLine | TextFlag::NoClip);
}

COLEHandler* GetOleHandler()
{
    return Handler().get();
}

void InstallOleHandler(CBokfData& data)
{
    // The handler keeps a reference to data.appendixTree, so data must outlive it. Assigning a new
    // handler destroys an earlier one, and the link in data is therefore renewed right after.
    Handler() = std::make_unique<COLEHandler>(data.appendixTree);
    data.oleAppendices = Handler().get();
    RegisterBlockClass<CBlkOleBilaga>(BlockKind::OleAppendix);
}

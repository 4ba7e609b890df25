// The module that joins PDF files: qpdf reads the parts, and the joined file is written here. Loaded by CPPdfMerge when it first
// joins (see PdfJoin.h).
#include "Util/PUtil/print/pdf/PdfJoin.h"

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>

#include <QFile>

#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>

namespace {

using Object = QPDFObjectHandle;

// Writes the joined document itself, object by object, as it reads the parts: the library only reads. A part is open only while it
// is read, and a part of many pages is opened afresh for each group of pages, since the library keeps every object that it has read
// until the document is closed. So the merge holds the objects of one group of pages at a time, with the numbers of what it wrote.
class JoinedFile {
public:
    explicit JoinedFile(PdfJoinOutput& file) : file(file) {}

    int Reserve()
    {
        offsets.push_back(-1);
        return static_cast<int>(offsets.size());
    }

    void Begin(int id)
    {
        offsets[id - 1] = written + buffer.size();
        buffer += QByteArray::number(id) + " 0 obj\n";
    }
    void End()
    {
        buffer += "\nendobj\n";
        if (buffer.size() > flushAt)
            Flush();
    }
    void Add(std::string_view text) { buffer.append(text.data(), static_cast<qsizetype>(text.size())); }
    void Add(int number) { buffer += QByteArray::number(number); }
    void Reference(int id)
    {
        Add(id);
        buffer += " 0 R";
    }

    // The cross-reference table and the trailer. Every reserved object must have been written.
    void Finish(int root)
    {
        const qint64 table = written + buffer.size();
        buffer += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
        for (const qint64 offset : offsets) {
            if (offset < 0)
                throw std::logic_error("an object was not written");
            buffer += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
            if (buffer.size() > flushAt)
                Flush();
        }
        buffer += "trailer\n<< /Size " + QByteArray::number(offsets.size() + 1) + " /Root " + QByteArray::number(root) +
                  " 0 R >>\nstartxref\n" + QByteArray::number(table) + "\n%%EOF\n";
        Flush();
    }

    void Working() { file.Working(); }

private:
    void Flush()
    {
        file.Write(buffer);
        written += buffer.size();
        buffer.clear();
    }

    static constexpr qsizetype flushAt = 1 << 20;
    PdfJoinOutput& file;
    QByteArray buffer;
    qint64 written = 0;
    std::vector<qint64> offsets; // of object n at n - 1
};

// Copies the pages of one part into the joined file. The objects that a page refers to are written after it, each once; a
// reference to the part's page tree becomes one to the joined file's, and one to a page outside the tree becomes null.
class PartCopy {
public:
    PartCopy(JoinedFile& out, int pagesRoot) : out(out), pagesRoot(pagesRoot) {}

    // Answers the numbers of the part's pages in the joined file, in their order.
    std::vector<int> Copy(const QString& path)
    {
        const QByteArray name = QFile::encodeName(path);
        std::vector<QPDFObjGen> pages;
        {
            QPDF pdf;
            Open(pdf, name);
            std::set<QPDFObjGen> seen;
            ListPages(pdf, pdf.getRoot().getKey("/Pages"), pages, seen);
        }
        std::vector<int> ids;
        for (const QPDFObjGen& page : pages) {
            ids.push_back(out.Reserve());
            numbers.emplace(page, ids.back());
        }
        QPDF pdf;
        Open(pdf, name);
        source = &pdf;
        for (std::size_t index = 0; index < pages.size(); ++index) {
            out.Working();
            WritePage(pdf.getObject(pages[index]), ids[index]);
            Forget(pages[index]);
            while (!waiting.empty()) {
                const auto [og, id] = waiting.back();
                waiting.pop_back();
                WriteObject(pdf.getObject(og), id);
                Forget(og);
            }
        }
        return ids;
    }

private:
    static void Open(QPDF& pdf, const QByteArray& name)
    {
        pdf.setSuppressWarnings(true);
        pdf.processFile(name.constData());
    }

    // The pages under `node` in their order, each page forgotten once it is listed.
    void ListPages(QPDF& pdf, Object node, std::vector<QPDFObjGen>& pages, std::set<QPDFObjGen>& seen)
    {
        if (!seen.insert(node.getObjGen()).second)
            return;
        for (Object kid : node.getKey("/Kids").aitems()) {
            if (!kid.isIndirect() || !kid.isDictionary())
                continue;
            if (kid.hasKey("/Kids")) {
                ListPages(pdf, kid, pages, seen);
            } else if (seen.insert(kid.getObjGen()).second) {
                pages.push_back(kid.getObjGen());
                pdf.replaceObject(kid.getObjGen(), Object::newNull());
                out.Working();
            }
        }
    }

    // The library keeps every object that it has read until the document is closed; a written object is only referred to by number
    // after this, so it need not be kept. It becomes a small placeholder, not null, as the library leaves out a dictionary's entry
    // whose value is null.
    void Forget(const QPDFObjGen& og) { source->replaceObject(og, Object::newBool(false)); }

    void WritePage(Object page, int id)
    {
        out.Begin(id);
        out.Add("<< /Parent ");
        out.Reference(pagesRoot);
        for (const auto& [key, value] : page.ditems()) {
            if (key != "/Parent")
                WriteEntry(key, value);
        }
        // What the page inherits from the part's page tree it states itself in the joined file.
        for (const char* key : {"/Resources", "/MediaBox", "/CropBox", "/Rotate"}) {
            if (page.hasKey(key))
                continue;
            for (Object node = page.getKey("/Parent"); node.isDictionary(); node = node.getKey("/Parent")) {
                if (node.hasKey(key)) {
                    WriteEntry(key, node.getKey(key));
                    break;
                }
            }
        }
        out.Add(" >>");
        out.End();
    }

    void WriteObject(Object object, int id)
    {
        out.Begin(id);
        if (object.isStream()) {
            const std::shared_ptr<Buffer> data = object.getRawStreamData();
            out.Add("<<");
            for (const auto& [key, value] : object.getDict().ditems()) {
                if (key != "/Length")
                    WriteEntry(key, value);
            }
            out.Add(" /Length ");
            out.Add(static_cast<int>(data->getSize()));
            out.Add(" >>\nstream\n");
            out.Add(std::string_view(reinterpret_cast<const char*>(data->getBuffer()), data->getSize()));
            out.Add("\nendstream");
        } else {
            WriteDirect(object);
        }
        out.End();
    }

    void WriteEntry(const std::string& key, const Object& value)
    {
        out.Add(" ");
        out.Add(Object::newName(key).unparse());
        out.Add(" ");
        Write(value);
    }

    void Write(Object value)
    {
        if (value.isIndirect())
            WriteReference(value);
        else
            WriteDirect(value);
    }

    void WriteDirect(Object value)
    {
        if (value.isArray()) {
            out.Add("[");
            for (const Object& item : value.aitems()) {
                out.Add(" ");
                Write(item);
            }
            out.Add(" ]");
        } else if (value.isDictionary()) {
            out.Add("<<");
            for (const auto& [key, item] : value.ditems())
                WriteEntry(key, item);
            out.Add(" >>");
        } else if (value.isStream()) {
            throw std::runtime_error("a stream that is not an object of its own");
        } else {
            out.Add(value.unparse());
        }
    }

    void WriteReference(Object value)
    {
        const QPDFObjGen og = value.getObjGen();
        if (const auto found = numbers.find(og); found != numbers.end())
            return out.Reference(found->second);
        if (value.isDictionary() && value.getKey("/Type").isNameAndEquals("/Pages"))
            return out.Reference(pagesRoot);
        if (value.isNull() || (value.isDictionary() && value.getKey("/Type").isNameAndEquals("/Page")))
            return out.Add("null");
        const int id = out.Reserve();
        numbers.emplace(og, id);
        waiting.emplace_back(og, id);
        out.Reference(id);
    }

    JoinedFile& out;
    const int pagesRoot;
    QPDF* source = nullptr;
    std::map<QPDFObjGen, int> numbers; // the part's objects in the joined file
    std::vector<std::pair<QPDFObjGen, int>> waiting;
};

// The bookmark tree, with every branch open: an entry lies under the last entry one level above it, and each entry counts all the
// entries below it.
class Outline {
public:
    void Add(const QString& title, int level, int page)
    {
        branch.resize(std::clamp<std::size_t>(std::max(level, 0) + 1, 1, branch.size()));
        const std::size_t parent = branch.back(), index = items.size();
        items.push_back({title, page, parent});
        if (const std::size_t last = items[parent].last) {
            items[index].prev = last;
            items[last].next = index;
        } else {
            items[parent].first = index;
        }
        items[parent].last = index;
        for (const std::size_t above : branch)
            ++items[above].count;
        branch.push_back(index);
    }

    // Answers the number of the tree's root.
    int Write(JoinedFile& out) const
    {
        std::vector<int> ids;
        for (std::size_t index = 0; index < items.size(); ++index)
            ids.push_back(out.Reserve());
        for (std::size_t index = 0; index < items.size(); ++index) {
            const Item& item = items[index];
            out.Begin(ids[index]);
            const auto key = [&](const char* name, std::size_t other) {
                if (other != 0) {
                    out.Add(name);
                    out.Reference(ids[other]);
                }
            };
            if (index == 0) {
                out.Add("<< /Type /Outlines /Count ");
                out.Add(item.count);
            } else {
                out.Add("<< /Title ");
                out.Add(Object::newUnicodeString(item.title.toStdString()).unparse());
                out.Add(" /Dest [");
                out.Reference(item.page);
                out.Add(" /Fit]");
                out.Add(" /Parent ");
                out.Reference(ids[item.parent]);
                key(" /Prev ", item.prev);
                key(" /Next ", item.next);
                if (item.count > 0) {
                    out.Add(" /Count ");
                    out.Add(item.count);
                }
            }
            key(" /First ", item.first);
            key(" /Last ", item.last);
            out.Add(" >>");
            out.End();
        }
        return ids[0];
    }

private:
    // Indexes into `items`, where 0 is the root and so never a parent's first, last or sibling.
    struct Item {
        QString title;
        int page = 0;
        std::size_t parent = 0, first = 0, last = 0, prev = 0, next = 0;
        int count = 0;
    };
    std::vector<Item> items{Item{}};
    std::vector<std::size_t> branch{0}; // from the root to the last item
};

// The version in a PDF file's header, as major * 10 + minor; 0 where the first kilobyte has none.
int HeaderVersion(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = file.read(1024);
    const qsizetype at = head.indexOf("%PDF-");
    if (at < 0 || at + 7 >= head.size() || !std::isdigit(static_cast<unsigned char>(head[at + 5])) || head[at + 6] != '.' ||
        !std::isdigit(static_cast<unsigned char>(head[at + 7])))
        return 0;
    return (head[at + 5] - '0') * 10 + (head[at + 7] - '0');
}

// Writes the parts into `file`, with the bookmark tree. Throws what the library throws.
void Join(const std::vector<CPPdfMerge::CPfdFilePart>& parts, PdfJoinOutput& file)
{
    int version = 13;
    for (const auto& part : parts) {
        if (!part.file.isEmpty())
            version = std::max(version, HeaderVersion(part.file));
    }
    JoinedFile out(file);
    const std::string header = std::string("%PDF-") + char('0' + version / 10) + '.' + char('0' + version % 10) + "\n%\xBF\xF7\xA2\xFE\n";
    out.Add(header);
    const int pagesRoot = out.Reserve();
    std::vector<int> pages;
    std::vector<std::size_t> firstPages;
    for (const auto& part : parts) {
        firstPages.push_back(pages.size());
        if (part.file.isEmpty())
            continue;
        const std::vector<int> partPages = PartCopy(out, pagesRoot).Copy(part.file);
        pages.insert(pages.end(), partPages.begin(), partPages.end());
    }
    if (pages.empty())
        throw std::runtime_error("there are no pages");

    out.Begin(pagesRoot);
    out.Add("<< /Type /Pages /Count ");
    out.Add(static_cast<int>(pages.size()));
    out.Add(" /Kids [");
    for (std::size_t index = 0; index < pages.size(); ++index) {
        out.Add(index % 10 == 0 ? "\n" : " ");
        out.Reference(pages[index]);
    }
    out.Add(" ] >>");
    out.End();

    Outline outline;
    for (std::size_t index = 0; index < parts.size(); ++index)
        outline.Add(parts[index].bookmark, parts[index].level, pages[std::min(firstPages[index], pages.size() - 1)]);
    const int outlines = outline.Write(out);

    const int catalog = out.Reserve();
    out.Begin(catalog);
    out.Add("<< /Type /Catalog /Pages ");
    out.Reference(pagesRoot);
    out.Add(" /Outlines ");
    out.Reference(outlines);
    out.Add(" /PageMode /UseOutlines >>");
    out.End();
    out.Finish(catalog);
}

} // namespace

extern "C" Q_DECL_EXPORT bool VallkorJoinPdf(const std::vector<CPPdfMerge::CPfdFilePart>& parts, PdfJoinOutput& output, QString& error)
{
    try {
        Join(parts, output);
        return true;
    } catch (const std::exception& exception) {
        error = QString::fromLocal8Bit(exception.what());
    }
    return false;
}

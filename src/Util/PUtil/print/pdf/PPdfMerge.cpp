#include "Util/PUtil/print/pdf/PPdfMerge.h"

#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/SafeFile.h"

#define POINTERHOLDER_TRANSITION 4
#include <qpdf/ClosedFileInputSource.hh>
#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <QFile>

#include <algorithm>
#include <list>

namespace {

using Object = QPDFObjectHandle;

bool Fail(const QString& message)
{
    WriteDiagnosticLog("CPPdfMerge::" + message);
    return false;
}

// A bookmark is one line.
QString CleanTitle(QString title)
{
    title.replace(u'\t', u' ').replace(u'\n', u' ');
    return title.removeIf([](QChar character) { return character < u' ' || character == u'\x7F'; });
}

// The bookmark tree of a document, with every branch open.
class Outline {
public:
    explicit Outline(QPDF& pdf) : pdf(pdf), branch{pdf.makeIndirectObject(Object::parse("<< /Type /Outlines /Count 0 >>"))}
    {
        pdf.getRoot().replaceKey("/Outlines", branch[0]);
        pdf.getRoot().replaceKey("/PageMode", Object::newName("/UseOutlines"));
    }

    void Add(const QString& title, int level, const Object& page)
    {
        branch.resize(std::clamp<std::size_t>(std::max(level, 0) + 1, 1, branch.size()));
        Object parent = branch.back();
        Object item = pdf.makeIndirectObject(Object::newDictionary());
        item.replaceKey("/Title", Object::newUnicodeString(title.toStdString()));
        item.replaceKey("/Parent", parent);
        item.replaceKey("/Dest", Object::newArray(std::vector{page, Object::newName("/Fit")}));
        if (parent.hasKey("/Last")) {
            item.replaceKey("/Prev", parent.getKey("/Last"));
            parent.getKey("/Last").replaceKey("/Next", item);
        } else {
            parent.replaceKey("/First", item);
        }
        parent.replaceKey("/Last", item);
        for (Object& above : branch)
            above.replaceKey("/Count", Object::newInteger(above.hasKey("/Count") ? above.getKey("/Count").getIntValue() + 1 : 1));
        branch.push_back(item);
    }

private:
    QPDF& pdf;
    std::vector<Object> branch; // from the root to the last item
};

// Hands what the writer makes to the file as it comes, so that the joined document is never held whole.
class FileSink : public Pipeline {
public:
    explicit FileSink(SafeFile& file) : Pipeline("joined", nullptr), file(file) {}
    void write(unsigned char const* data, std::size_t length) override
    {
        file.Write({data, static_cast<qsizetype>(length)});
    }
    void finish() override {}

private:
    SafeFile& file;
};

// Up to this many parts stay open while the joined file is written; more are opened for each read, as a system allows a process
// only so many open files.
constexpr std::ptrdiff_t partsKeptOpen = 200;

// Writes the parts into `file`. The parts are read from their files as the writer needs them, never whole. Throws what the library
// throws.
void Join(const std::vector<CPPdfMerge::CPfdFilePart>& parts, SafeFile& file)
{
    const bool keepOpen = std::ranges::count_if(parts, [](const auto& part) { return !part.file.isEmpty(); }) <= partsKeptOpen;
    std::list<QPDF> sources;
    QPDF joined;
    joined.emptyPDF();
    std::vector<std::size_t> firstPages;
    for (const auto& part : parts) {
        firstPages.push_back(joined.getAllPages().size());
        if (part.file.isEmpty())
            continue;
        QPDF& source = sources.emplace_back();
        source.setSuppressWarnings(true);
        const QByteArray name = QFile::encodeName(part.file);
        std::shared_ptr<ClosedFileInputSource> closed;
        if (keepOpen) {
            source.processFile(name.constData());
        } else {
            closed = std::make_shared<ClosedFileInputSource>(name.constData());
            closed->stayOpen(true);
            source.processInputSource(closed);
        }
        for (const auto& page : QPDFPageDocumentHelper(source).getAllPages())
            QPDFPageDocumentHelper(joined).addPage(page, false);
        if (closed)
            closed->stayOpen(false);
    }

    const std::vector<Object> pages = joined.getAllPages();
    if (pages.empty())
        throw std::runtime_error("there are no pages");
    Outline outline(joined);
    for (std::size_t index = 0; index < parts.size(); ++index)
        outline.Add(parts[index].bookmark, parts[index].level, pages[std::min(firstPages[index], pages.size() - 1)]);

    QPDFWriter writer(joined);
    for (QPDF& source : sources)
        writer.setMinimumPDFVersion(source.getPDFVersion());
    FileSink sink(file);
    writer.setOutputPipeline(&sink);
    writer.write();
}

} // namespace

CPPdfMerge::CPPdfMerge(QString folder) : tempFolder(std::move(folder))
{
    CreateFolderPath(tempFolder);
    Reset();
}

CPPdfMerge::~CPPdfMerge()
{
    Reset();
}

void CPPdfMerge::Reset()
{
    parts.clear();
    currentLevel = 0;
    tempFileCounter = 1;
    DeleteMatchingFiles(tempFolder, u"_#TMP#_Pdf*.pdf");
}

QString CPPdfMerge::NextTempFileName()
{
    return AppendPath(tempFolder, QString("_#TMP#_Pdf%1.pdf").arg(tempFileCounter++));
}

bool CPPdfMerge::CheckLevel(const QString& operation, int level) const
{
    if (parts.empty())
        return level == 0 || Fail(operation + ": First level must be 0.");
    const int last = parts.back().level;
    return level <= last + 1 ||
           Fail(operation + QString(": Error in level. Current level %1 trying to add level %2.").arg(last).arg(level));
}

bool CPPdfMerge::AddBookmark(const QString& title)
{
    if (!CheckLevel("AddBookmark", currentLevel))
        return false;
    parts.push_back({{}, CleanTitle(title), currentLevel});
    return true;
}

bool CPPdfMerge::AddFile(const QString& path, const QString& title, int level)
{
    if (level <= 0)
        level = currentLevel;
    if (!CheckLevel("AddFile", level))
        return false;
    if (!FileExists(path))
        return Fail(QString("AddFile: File not found '%1'.").arg(path));
    parts.push_back({path, CleanTitle(title), level});
    return true;
}

bool CPPdfMerge::IncLevel()
{
    if (parts.empty())
        return Fail("IncLevel: No entry at level 0.");
    if (parts.back().level != currentLevel)
        return Fail(QString("IncLevel: Missing entry att level %1.").arg(currentLevel));
    ++currentLevel;
    return true;
}

bool CPPdfMerge::DecLevel()
{
    if (currentLevel < 0)
        return Fail("DecLevel: Level < 0");
    --currentLevel;
    return true;
}

bool CPPdfMerge::DoMerge(const QString& target) const
{
    QString error;
    try {
        SafeFile file(target);
        Join(parts, file);
        if (file.Commit())
            return true;
        error = file.ErrorText();
    } catch (const std::exception& exception) {
        error = exception.what();
    }
    return Fail(QString("DoMerge: Can't write '%1': %2").arg(target, error));
}

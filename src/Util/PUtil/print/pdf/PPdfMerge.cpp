/*
 * Gathers files and bookmarks as one ordered list of entries with levels, and hands the whole list
 * to the join module when DoMerge is called. The current level is kept apart from the list:
 * IncLevel and DecLevel move it, and an entry added without a level of its own takes it. The
 * joined bytes come back through an output object that writes them to a SafeFile, and DoMerge
 * commits it only after the join has succeeded. Refusals go through Fail, which logs the reason
 * and answers false.
 */
#include "Util/PUtil/print/pdf/PPdfMerge.h"

#include "Util/PUtil/print/pdf/PdfJoin.h"
#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/FolderTree.h"
#include "Util/Platform/Paths.h"
#include "Util/Platform/ProgramModule.h"
#include "Util/Platform/SafeFile.h"

namespace {

bool Fail(const QString& message)
{
    WriteDiagnosticLog("CPPdfMerge::" + message);
    return false;
}

// A bookmark is one line.
QString CleanTitle(QString title)
{
    // The replacement must come first: tab and newline lie below the space too, so the removal
    // would otherwise run two words together. "A\tB\r\n" becomes "A B ".
    title.replace(u'\t', u' ').replace(u'\n', u' ');
    return title.removeIf([](QChar character) { return character < u' ' || character == u'\x7F'; });
}

// The joined file's bytes into the file that replaces the target.
class SafeFileOutput : public PdfJoinOutput {
public:
    // Keeps references only, so the file and the function must outlive the object, as they do
    // within DoMerge.
    SafeFileOutput(SafeFile& file, const std::function<void()>& working) : file(file), working(working) {}
    void Write(const QByteArray& bytes) override { file.Write(bytes); }
    void Working() override
    {
        if (working)
            working();
    }

private:
    SafeFile& file;
    const std::function<void()>& working;
};

ProgramModule& JoinModule()
{
    // One module for the whole program, made at the first call, so that UnavailableText tells
    // about the same module that DoMerge tried.
    static ProgramModule module(pdfJoinModuleName, pdfJoinEntry, QStringLiteral("Sammanslagning av PDF-filer"));
    return module;
}

// Takes the joined bytes and keeps none of them.
class DiscardedOutput : public PdfJoinOutput {
public:
    void Write(const QByteArray&) override {}
};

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

// Deletes by name pattern, so the temporary parts of another object on the same folder go as well.
// The counter starts over and old names are handed out again, so a join that needs the parts must
// be done before this.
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
    // A step down goes one level at a time, a step up may go any distance: after level 1, both 2
    // and 0 are accepted and 3 is refused.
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
    // The level being left must have an entry for the deeper ones to lie under. After an entry at
    // level 0 one call gives level 1, and a second call at once fails, as the last entry is still
    // at 0.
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

bool CPPdfMerge::DoMerge(const QString& target, const std::function<void()>& working) const
{
    // Looked up before the SafeFile is made, so that a missing module leaves the target alone.
    const auto join = JoinModule().Entry<PdfJoinFunction>();
    if (!join)
        return Fail(QString("DoMerge: Can't write '%1': the module %2 is not loaded").arg(target, pdfJoinModuleName));
    QString error;
    SafeFile file(target);
    SafeFileOutput output(file, working);
    if (!join(parts, output, error))
        return Fail(QString("DoMerge: Can't write '%1': %2").arg(target, error));
    if (!file.Commit())
        return Fail(QString("DoMerge: Can't write '%1': %2").arg(target, file.ErrorText()));
    return true;
}

bool CPPdfMerge::CanJoin(const QString& path)
{
    const auto join = JoinModule().Entry<PdfJoinFunction>();
    if (!join)
        return true;
    QString error;
    DiscardedOutput output;
    // A complete join of this one file with its output thrown away, so it costs as much reading as
    // the real join.
    if (join({{path, QString(), 0}}, output, error))
        return true;
    return Fail(QString("CanJoin: Can't read '%1': %2").arg(path, error));
}

QString CPPdfMerge::UnavailableText()
{
    return JoinModule().ErrorText();
}

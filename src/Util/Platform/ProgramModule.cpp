/*
 * Finds a library in the program's folder, or in the folder set in its place, and resolves one
 * entry point from it. The path is worked out anew at each request and compared with the one last
 * tried, so a changed folder leads to a new load. The outcome is kept under the module's mutex for
 * later requests and for the error text.
 */
#include "Util/Platform/ProgramModule.h"

#include "Util/Platform/DiagnosticLog.h"
#include "Util/Platform/Folders.h"
#include "Util/Platform/Paths.h"

#include <QLibrary>

namespace {

std::mutex folderMutex;
QString moduleFolder;

} // namespace

void SetProgramModuleFolder(const QString& folder)
{
    const std::lock_guard lock(folderMutex);
    moduleFolder = folder;
}

QString ProgramModuleFolder()
{
    const std::lock_guard lock(folderMutex);
    return moduleFolder.isEmpty() ? GetProgramFolder() : moduleFolder;
}

// The symbol name is kept as a bare pointer, so its text must outlive the module; a literal does.
ProgramModule::ProgramModule(QString fileName, const char* entrySymbol, QString feature)
    : fileName(std::move(fileName)), entrySymbol(entrySymbol), feature(std::move(feature))
{}

// The library is never unloaded: what the module made may still be in use when the program ends.
ProgramModule::~ProgramModule() = default;

void (*ProgramModule::LoadEntry())()
{
    const QString path = AppendPath(ProgramModuleFolder(), fileName);
    const std::lock_guard lock(mutex);
    // A failed attempt counts as well: for the same path null is answered again, with no new try
    // and no second log line.
    if (library && loadedFrom == path)
        return entry;
    loadedFrom = path;
    library = std::make_unique<QLibrary>(path);
    entry = library->resolve(entrySymbol);
    failed = entry == nullptr;
    if (failed)
        WriteDiagnosticLog(QString("ProgramModule: %1: %2").arg(path, library->errorString()));
    return entry;
}

QString ProgramModule::ErrorText() const
{
    const std::lock_guard lock(mutex);
    if (!failed)
        return {};
    return QString("%1 går inte att använda: programdelen %2 saknas eller kan inte läsas in. Installera om programmet.")
        .arg(feature, fileName);
}

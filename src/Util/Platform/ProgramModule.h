#pragma once

// A shared module of the program's own that lies beside the program and is loaded when its feature is first used, so that the
// libraries it needs are not loaded at every start. It stays loaded once it has been. Any thread may ask for it.

#include <QString>

#include <memory>
#include <mutex>

class QLibrary;

class ProgramModule {
public:
    // `feature` names what the module does, as the user knows it ("Sammanslagning av PDF-filer").
    ProgramModule(QString fileName, const char* entrySymbol, QString feature);
    ~ProgramModule();
    Q_DISABLE_COPY_MOVE(ProgramModule)

    // The module's entry point, loaded at the first call; null when the module cannot be loaded, with the reason in the log.
    template <class Function>
    Function* Entry()
    {
        return reinterpret_cast<Function*>(LoadEntry());
    }

    // Why the feature cannot be used, in Swedish, after Entry() has failed; empty otherwise.
    QString ErrorText() const;

    const QString& FileName() const { return fileName; }

private:
    void (*LoadEntry())();

    const QString fileName;
    const char* const entrySymbol;
    const QString feature;
    mutable std::mutex mutex;
    std::unique_ptr<QLibrary> library;
    QString loadedFrom;
    void (*entry)() = nullptr;
    bool failed = false;
};

// The folder in which modules are looked for: the program's own, where the build and the installation put them both. A test may
// set another (empty for the program's own again); a module already loaded from the old folder is then loaded afresh.
void SetProgramModuleFolder(const QString& folder);
QString ProgramModuleFolder();

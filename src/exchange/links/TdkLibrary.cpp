#include "exchange/links/TdkLibrary.h"

#include "Util/Platform/Paths.h"

#include <QLibrary>

namespace {

TdkLoader& InstalledLoader()
{
    static TdkLoader loader;
    return loader;
}

class LoadedTdkLibrary final : public TdkLibrary {
public:
    explicit LoadedTdkLibrary(const QString& path) : library(path) {}
    ~LoadedTdkLibrary() override { library.unload(); }
    bool Load() { return library.load(); }
    void* Resolve(const char* decoratedName) override { return reinterpret_cast<void*>(library.resolve(decoratedName)); }

private:
    QLibrary library;
};

} // namespace

bool TdkEntryPoints::HasRequired() const
{
    return TdkGetVariant && TdkGetErrorText && TdkAdd && TdkClose && TdkCreateData && TdkGetData && TdkDelete && TdkFind && TdkFirst &&
           TdkNext && TdkOpenEx && TdkGetStr && TdkGetBool && TdkGetDouble && TdkGetDate && TdkSetStr && TdkSetBool && TdkSetDouble &&
           TdkSetDate && TdkGetLength && TdkUpdate && TdkSetSortOrder && TdkDeleteStruct && TdkGetSie;
}

void InstallTdkLoader(TdkLoader loader)
{
    InstalledLoader() = std::move(loader);
}

std::unique_ptr<TdkLibrary> LoadTdkLibrary(const QString& path)
{
    if (const TdkLoader& loader = InstalledLoader())
        return loader(path);
    const QString resolved = ResolvePath(path);
    if (!FileExists(resolved))
        return nullptr;
    auto library = std::make_unique<LoadedTdkLibrary>(resolved);
    return library->Load() ? std::move(library) : nullptr;
}

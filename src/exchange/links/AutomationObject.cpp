#include "exchange/links/AutomationObject.h"

#include "Util/Platform/Paths.h"
#include "Util/Platform/Registry.h"

#include <QLibrary>

#include <map>

namespace {

std::map<QString, AutomationFactory>& Factories()
{
    static std::map<QString, AutomationFactory> factories;
    return factories;
}

// Keeps the library loaded for as long as its object lives.
class LibraryObject final : public IAutomationObject {
public:
    LibraryObject(std::unique_ptr<QLibrary> library, IAutomationObject* object) : library(std::move(library)), object(object) {}
    ~LibraryObject() override
    {
        object.reset();
        library->unload();
    }
    long Invoke(int dispatchId, QVariantList& arguments) override { return object->Invoke(dispatchId, arguments); }

private:
    std::unique_ptr<QLibrary> library;
    std::unique_ptr<IAutomationObject> object;
};

} // namespace

void RegisterAutomationObject(const QString& name, AutomationFactory factory)
{
    if (factory)
        Factories()[name] = std::move(factory);
    else
        Factories().erase(name);
}

std::unique_ptr<IAutomationObject> CreateAutomationObject(const QString& name)
{
    if (name.isEmpty())
        return nullptr;
    if (const auto found = Factories().find(name); found != Factories().end())
        return found->second();
    const QString path = ReadRegistryString(RegistryRoot::ClassesRoot, name + QStringLiteral("\\InprocServer32"), {});
    if (path.isEmpty() || !FileExists(ResolvePath(path)))
        return nullptr;
    auto library = std::make_unique<QLibrary>(ResolvePath(path));
    const auto create = reinterpret_cast<CreateAutomationObjectCall>(library->resolve("CreateAutomationObject"));
    IAutomationObject* object = create ? create(reinterpret_cast<const char16_t*>(name.utf16())) : nullptr;
    if (!object) {
        library->unload();
        return nullptr;
    }
    return std::make_unique<LibraryObject>(std::move(library), object);
}

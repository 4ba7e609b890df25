#pragma once

// Objects of other programs that are created by name, as the bureau product's client manager and the data component are. An object is
// found among those registered in the process, or else in the library that the registry names under "<name>\InprocServer32"; that
// library exports "CreateAutomationObject". Where neither has it, creation fails and the caller takes its "not installed" road.

#include <QString>
#include <QVariantList>

#include <cstdint>
#include <functional>
#include <memory>

// The answers of a call, as the other program gives them.
namespace hresult {
// The codes are 32-bit values whose top bit marks a failure.
constexpr long Code(std::uint32_t bits)
{
    return std::int32_t(bits);
}
constexpr long ok = 0, abort = Code(0x80004004), accessDenied = Code(0x80070005), invalidArgument = Code(0x80070057),
               notImplemented = Code(0x80004001), fail = Code(0x80004005);
inline bool Failed(long result)
{
    return result < 0;
}
} // namespace hresult

class IAutomationObject {
public:
    virtual ~IAutomationObject() = default;
    // Calls the method of the dispatch id; out arguments are written back into the list.
    virtual long Invoke(int dispatchId, QVariantList& arguments) = 0;
};

using AutomationFactory = std::function<std::unique_ptr<IAutomationObject>()>;

// Registers a factory in the process under the name; an empty function removes it.
void RegisterAutomationObject(const QString& name, AutomationFactory factory);
// Null when no such object can be created.
std::unique_ptr<IAutomationObject> CreateAutomationObject(const QString& name);

extern "C" {
// What a library that serves objects exports: a new object for the name, or null.
using CreateAutomationObjectCall = IAutomationObject* (*)(const char16_t* name);
}

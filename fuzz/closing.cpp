// The data file of a closing, opened in place of the example company's.

#include "support/Fuzz.h"

#include "Util/Platform/SafeFile.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/all/AllForms.h"
#include "closing/store/ClosingFields.h"
#include "closing/store/fixtures/ExampleClosing.h"

#include <stdexcept>

namespace {

ExampleClosing& Example()
{
    static ExampleClosing* const example = [] {
        // The program's kinds of appendix, so that each block of the file is read by its own form.
        RegisterBlockKinds();
        return new ExampleClosing;
    }();
    return *example;
}

} // namespace

std::vector<QByteArray> Seeds()
{
    ExampleClosing& example = Example();
    const QString path = example.BinPath(closingDataFileName);
    const QByteArray saved = ReadSeedFile(path);
    // The example has main appendices only: a second seed holds a sub-appendix of each kind, so that each form reads its own block.
    for (const BlockRegistryEntry& entry : BlockKindTable()) {
        if (entry.kind != BlockKind::Blk000 && IsBlockKindAvailable(entry.kind)) {
            try {
                example.AddAppendix(entry.kind, 1930, entry.code.toString());
            } catch (const std::logic_error&) {
            }
        }
    }
    const QByteArray everyKind = example.SaveChanges() ? ReadSeedFile(path) : QByteArray();
    WriteFileSafely(path, saved);
    example.Reopen();
    return {saved, everyKind};
}

void Read(const QByteArray& bytes)
{
    ExampleClosing& example = Example();
    example.ResetData();
    QFile file(example.BinPath(closingDataFileName));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
    file.close();
    example.Reopen();
    example.ResetData();
}

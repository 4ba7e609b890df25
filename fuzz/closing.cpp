// The data file of a closing, opened in place of the example company's.

#include "support/Fuzz.h"

#include "Util/Platform/SafeFile.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "blocks/forms/balance/BalanceForms.h"
#include "blocks/forms/bank/BankForms.h"
#include "blocks/forms/fees/FeesForms.h"
#include "blocks/forms/ledger/LedgerForms.h"
#include "blocks/forms/pension/PensionForms.h"
#include "blocks/forms/periodisation/PeriodisationForms.h"
#include "blocks/forms/projects/ProjectForms.h"
#include "blocks/forms/realestate/RealEstateForms.h"
#include "blocks/forms/receivables/ReceivablesForms.h"
#include "blocks/forms/specification/SpecificationForms.h"
#include "blocks/forms/tax/TaxForms.h"
#include "blocks/forms/vat/VatForms.h"
#include "blocks/forms/wages/WagesForms.h"
#include "closing/store/ClosingFields.h"
#include "closing/store/fixtures/ExampleClosing.h"

#include <stdexcept>

namespace {

ExampleClosing& Example()
{
    static ExampleClosing* const example = [] {
        // The program's kinds of appendix, so that each block of the file is read by its own form.
        for (void (*registerForms)() : {RegisterLedgerForms, RegisterReceivablesForms, RegisterWagesForms, RegisterProjectForms,
                                        RegisterPeriodisationForms, RegisterTaxForms, RegisterAssetsForms, RegisterBankForms,
                                        RegisterSpecificationForms, RegisterBalanceForms, RegisterFeesForms, RegisterVatForms,
                                        RegisterRealEstateForms, RegisterPensionForms})
            registerForms();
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

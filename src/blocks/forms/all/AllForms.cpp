/*
 * Runs the registration function of each form family in turn, so that one call at start makes
 * their kinds of appendix known.
 */
#include "blocks/forms/all/AllForms.h"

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

void RegisterBlockKinds()
{
    // Including a family's header only declares its function; its kinds are registered by the
    // call, so a new family needs both the include above and a line here.
    RegisterLedgerForms();
    RegisterReceivablesForms();
    RegisterWagesForms();
    RegisterProjectForms();
    RegisterPeriodisationForms();
    RegisterTaxForms();
    RegisterAssetsForms();
    RegisterBankForms();
    RegisterFeesForms();
    RegisterSpecificationForms();
    RegisterBalanceForms();
    RegisterVatForms();
    RegisterRealEstateForms();
    RegisterPensionForms();
}

/*
 * Ties the block kinds of the wage forms to the classes that implement them. CBlk008 and
 * CBlk008Gml share one implementation and differ in the form they pass to it, so both kinds must
 * stay registered under their own class.
 */
#include "blocks/forms/wages/WagesForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/wages/AccruedContributions.h"
#include "blocks/forms/wages/EarlyEmployerContributions.h"
#include "blocks/forms/wages/EmployeeTax.h"
#include "blocks/forms/wages/EmployerContributions.h"
#include "blocks/forms/wages/HolidayPayDebt.h"
#include "blocks/forms/wages/HolidayPayPerEmployee.h"
#include "blocks/forms/wages/WageCostReconciliation.h"
#include "blocks/forms/wages/WageWorksheets.h"

void RegisterWagesForms()
{
    RegisterBlockClass<CBlk008>(BlockKind::Blk008);
    RegisterBlockClass<CBlk008Gml>(BlockKind::Blk008Gml);
    RegisterBlockClass<CBlk014>(BlockKind::Blk014);
    RegisterBlockClass<CBlk033>(BlockKind::Blk033);
    // CBlk049 is another name for CBlk013440, the wage cost reconciliation.
    RegisterBlockClass<CBlk049>(BlockKind::Blk049);
    RegisterBlockClass<CBlk066>(BlockKind::Blk066);
    RegisterBlockClass<CBlk102>(BlockKind::Blk102);
    RegisterBlockClass<CBlkTest103>(BlockKind::Blk103);
    RegisterBlockClass<CBlk070>(BlockKind::Blk070);
    RegisterBlockClass<CBlk070Gml>(BlockKind::Blk070Gml);
    // The employer contribution forms are registered by a function of their own, which this call
    // brings in.
    RegisterEmployerContributionForms();
}

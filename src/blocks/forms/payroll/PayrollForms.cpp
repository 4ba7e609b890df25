/*
 * Registers CBlk014 as the class for its block kind.
 */
#include "blocks/forms/payroll/PayrollForms.h"

#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/payroll/HolidayPayDebt.h"

void RegisterPayrollForms()
{
    RegisterBlockClass<CBlk014>(BlockKind::Blk014);
}

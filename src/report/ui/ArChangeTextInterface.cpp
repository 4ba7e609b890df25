/*
 * Ties the lock on the Swedish wording to digital submission alone.
 */
#include "report/ui/ArChangeTextInterface.h"

#include "closing/model/BaseBokfData.h"

bool ArChangeTextInterface::CArChangeTextInterface::IsSwedishLocked(const CBaseBokfData& closing) const
{
    return closing.digitalSubmission;
}

/*
 * Ties the default lock on Swedish wording to digital submission, and gives the free-standing pair
 * setters that accept any text.
 */
#include "report/statements/TranslateInterface.h"

#include "closing/model/BaseBokfData.h"

bool CTranslateInterface::IsSwedishTextLocked(const CBaseBokfData& closing) const
{
    return closing.digitalSubmission;
}

bool CTranslateItem::SetText(const QString& swedish)
{
    text = swedish;
    return true;
}

bool CTranslateItem::SetOtherText(const QString& english)
{
    otherText = english;
    return true;
}

// What is wrong with a company's organisation number for its form: a check digit that does not agree, a text that is no number, a
// person's number for a company or an organisation's for a sole trader. The guide, the company page and the closing check say it in
// the same words; the number itself is kept as typed.
#pragma once

#include "closing/model/ClosingKinds.h"

#include <QString>

// Empty when the number is right for the form, or empty.
QString OrgNumberFault(QStringView number, CompanyType type);

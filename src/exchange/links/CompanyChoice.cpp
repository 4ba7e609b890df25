/*
 * Keeps one chooser pointer for the whole program; a choice asked for without a chooser counts as
 * cancelled.
 */
#include "exchange/links/CompanyChoice.h"

namespace {
ICompanyChooser* installed = nullptr;
} // namespace

void InstallCompanyChooser(ICompanyChooser* chooser)
{
    installed = chooser;
}

std::optional<QString> ChooseAccountingCompany(const CompanyChoiceRequest& request)
{
    return installed ? installed->ChooseCompany(request) : std::nullopt;
}

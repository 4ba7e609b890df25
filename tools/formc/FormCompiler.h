#pragma once

// Compiles form sources into page templates. The language is described in docs/forms.md.

#include "blocks/engine/pages/BlkTemplate.h"
#include "formc/FormSource.h"

namespace formc {

// The templates by id. A file whose name ends in ".fragments" holds fragments for all the others. Throws FormError.
std::map<int, BlkTemplate> CompileForms(const std::vector<SourceFile>& files);

} // namespace formc

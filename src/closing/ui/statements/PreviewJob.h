// The modal preview of the template pages: the caller adds the items, in the order that they are to be laid out.
#pragma once

#include "Util/PUtil/print/job/PrintDocument.h"

#include <functional>

void ShowModalPreview(const std::function<void(CPrintDocument&)>& addItems);

#pragma once

// In a digital K3 report, a body text that follows a table of its alternative is labelled as a comment.

#include "closing/model/Bilingual.h"

class CReportAlt;
class CRepText;

// Empty for a text that gets no label.
Bilingual GetCommentLabel(QStringView docId, const CReportAlt& alt, const CRepText& text);

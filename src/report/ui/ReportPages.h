// The pages and commands of the annual report: the view of the "Årsredovisning" group and its editor.
#pragma once

class FrameServices;

void RegisterReportPages(FrameServices& frame);

/*
 * Sets up a print job for preview, lets the caller fill it, and shows it only if Print succeeds.
 */
#include "closing/ui/statements/PreviewJob.h"

void ShowModalPreview(const std::function<void(CPrintDocument&)>& addItems)
{
    auto job = std::make_unique<CPrintDocument>();
    job->outputMode = OutputMode::Preview;
    job->mode = PlayMode::Preview;
    job->printDialog = PrintDialog::Hidden;
    addItems(*job);
    if (job->Print())
        PrintHost().ShowPreview(std::move(job), PreviewKind::Modal);
}

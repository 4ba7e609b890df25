/*
 * Lays out a single object as a job of its own, then passes that job to the preview or prints it.
 */
#include "Util/PUtil/print/job/PrintDocument.h"

void PrintOrPreview(CPrintData& item, OutputMode mode, PrintDialog dialog, PreviewKind kind, std::unique_ptr<CPrintInfoStruct> settings)
{
    auto job = std::make_unique<CPrintDocument>();
    job->outputMode = mode;
    job->mode = mode == OutputMode::Preview ? PlayMode::Preview : PlayMode::Print;
    job->printDialog = dialog;
    // Must come before the next call, which moves the settings into the job: the header only
    // borrows their pointer, and serves pages started after it.
    job->AddHeaderProviderAlt(item, settings.get());
    job->AddPrintDataWithSettings(item, std::move(settings));
    if (!job->Print())
        return;
    if (mode == OutputMode::Preview)
        PrintHost().ShowPreview(std::move(job), kind);
    else
        job->PrintRecordedPages();
}

std::unique_ptr<CPrintHandler> CreatePrintHandler(PlayMode mode)
{
    auto job = std::make_unique<CPrintHandler>(mode);
    job->printDialog = PrintDialog::Shown;
    return job;
}

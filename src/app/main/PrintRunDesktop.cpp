/*
 * Hands paths to the desktop's shell; OpenPdf asks for silence on failure, since its caller gets
 * the result.
 */
#include "app/main/PrintRunDesktop.h"

#include "Util/Platform/Desktop.h"
#include "closing/ui/finish/SignParts.h"

bool PrintRunDesktop::OpenPdf(const QString& path)
{
    return ShellOpenDocument(path, OpenFailure::Silent);
}

void PrintRunDesktop::OpenFolder(const QString& folder)
{
    ShellOpenDocument(folder);
}

void PrintRunDesktop::OpenSigningPage()
{
    OpenSignServiceLogin();
}

// The desktop's programs for what the print centre writes: the viewer of a shown PDF file, the file manager for the folder of a
// saved one, and the web browser for the login of the e-signing service. The program installs it at start.
#pragma once

#include "print/reports/PrintRun.h"

class PrintRunDesktop : public IPrintRunDesktop {
public:
    /// False when no program would take the file; the run then warns.
    bool OpenPdf(const QString& path) override;
    void OpenFolder(const QString& folder) override;
    /// Says so where no address of the service is set.
    void OpenSigningPage() override;
};

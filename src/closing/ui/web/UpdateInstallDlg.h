// The offer of a new program version, and the updater that the main frame uses: the check at start and from the menu, and the start of
// a verified installer.
#pragma once

#include "Util/PUtil/controls/PDialog2.h"
#include "app/base/FrameHooks.h"
#include "exchange/web/KelvoUpdate.h"

/// Shows the offered version and its news, and asks whether to install it now.
class CKelvoUpdateInstallDlg : public CPDialog2 {
public:
    enum Control {
        Title = 1526,
        CurrentVersion = 1527,
        OfferedVersion = 1528,
        News = 1529,
        UpdateNow = 1530,
        Ignore = 1531,
        Later = 1532,
        Hint = 1533,
        ReadMore = 1534,
    };

    explicit CKelvoUpdateInstallDlg(UpdatePrompt::Offer offer);

protected:
    void Build() override;
    void OnInitDialog() override;

private:
    void OnIgnore();
    UpdatePrompt::Offer offer;
};

class ProgramUpdatePrompt : public UpdatePrompt {
public:
    Choice Show(const Offer& offer) override;
};

/// The updater of FrameServices: RenewKit over the installation's update server.
class ProgramUpdater : public IUpdater {
public:
    ProgramUpdater();
    bool Check(const QString& productNumber, bool atStart) override;
    bool IsReadyToInstall() override { return chosen; }
    bool Install() override;

private:
    RenewKitClient kit;
    ProgramUpdatePrompt prompt;
    KelvoUpdate update;
    bool chosen = false;
    bool prepared = false;
};

// The base of the pages of the new-closing guide. A page ends with IdOk after its checks in EndWithOK, with Cmd::PreviousPage for
// "<< Föregående", or with IdCancel; the command that runs the guide keeps the pages and reads their members.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

class CStartGuidePage : public CBaseDialog {
public:
    using CBaseDialog::CBaseDialog;

protected:
    enum class Back { Shown, None };
    /// The guide's row of buttons.
    ui::Item GuideButtons(Back back, QStringView next = u"&Nästa >>");
};

// The base of the pages of the new-closing guide. A page ends with IdOk after its checks in EndWithOK, with Cmd::PreviousPage for
// "<< Föregående", or with IdCancel; the command that runs the guide keeps the pages and reads their members.
#pragma once

#include "app/base/dialogs/BaseDialog.h"

enum class GuideBack { Shown, None };
/// The guide's row of buttons, for a page and for a dialog that is a page only when the guide shows it.
ui::Item GuideButtonRow(CBaseDialog& dialog, GuideBack back, QStringView next = u"&Nästa >>");

class CStartGuidePage : public CBaseDialog {
public:
    using CBaseDialog::CBaseDialog;

protected:
    using Back = GuideBack;
    ui::Item GuideButtons(Back back, QStringView next = u"&Nästa >>") { return GuideButtonRow(*this, back, next); }
    // Wide enough for the window manager to show the step's whole title, "Nytt Vallkor - steg 2: Kontoplan enligt bokföringen".
    QSize sizeHint() const override;
    void showEvent(QShowEvent* event) override;

private:
    int WholeTitleWidth() const;
};

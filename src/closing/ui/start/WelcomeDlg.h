// What the user can do first when the program starts without a closing: open the one saved last, make a new one, open another, restore
// a backup or receive a sent closing. It ends with the id of the choice, which the main window carries out.
#pragma once

#include "Util/PUtil/values/DString.h"
#include "app/base/dialogs/BaseDialog.h"
#include "closing/model/UserSettings.h"

class CWelcomeDlg : public CBaseDialog {
public:
    enum Result { New = 1618, Open = 1617, Restore = 8096, Receive = 1909, OpenLast = 8097 };

    /// The signature is that of the company record, and stays there also after a cancel.
    CWelcomeDlg(CDString& signature, bool standalone, LastOpened last, QWidget* parent = nullptr);

    /// The signature check that every choice makes: 1 to 10 characters after trimming.
    static bool CheckSignature(CDString& signature);
    static bool IsValidSignature(const QString& trimmed);
    bool HasLastClosing() const { return !last.company.isEmpty() && !last.closing.isEmpty(); }

protected:
    void Build() override;
    void OnInitDialog() override;
    // Enter presses the button that has the keyboard, and from the signature the default button, "Hjälp".
    void OnEnterKey() override;

private:
    void Choose(Result result);

    CDString& signature;
    bool standalone;
    bool asksSignature;
    LastOpened last;
};

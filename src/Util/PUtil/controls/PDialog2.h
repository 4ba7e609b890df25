// The dialog that nearly all others derive from: adds bound values, info texts, foldable areas and a size that follows the content.
#pragma once

#include "Util/PUtil/controls/CodeTable.h"
#include "Util/PUtil/controls/EditRules.h"
#include "Util/PUtil/controls/PDialog.h"

class CDInt;
class CDNum2;
class CDNum6;
class CDOrgNo;
class CDString;
class CDDate;
class CPDate;
class CPArea;
class CPButton;
class CPEditCtrl;

enum class AreaState { Closed = 0, Open = 1, Toggle = -1 };

class CPDialog2 : public CPDialog {
    Q_OBJECT
public:
    using CPDialog::CPDialog;

    // Values are usually bound in the layout; these bind later, or anew. A missing control counts as bound, one of the wrong kind not.
    /// Takes a text field or a check box. A limit of -1 asks the value, 0 is none.
    bool BindEdit(CPCtrlConnector& value, int id, const EditFlags& flags, int textLimit = -1);
    /// False for a missing control too.
    bool RebindCtrl(CPCtrlConnector& value, int id);

    /// The id of any member.
    bool BindRadioGroup(CPCtrlConnector& value, int id);
    bool BindCombo(CPCtrlConnector& value, int id, const CodeTable& items = {});
    /// The items come from the string table, as "text|data" separated by tabs.
    bool BindComboStrings(CPCtrlConnector& value, int id, int stringId);
    /// Makes the drop-down field of the item a date field with a calendar, bound to the date; see CPCtrl::MakeDateField.
    bool BindDateCombo(CDDate& value, int id, const CPDate& referenceDate);

    /// A date field's text that is no date, as "30/11", is refused with the date's own message where the field is committed: the date
    /// that the field showed when the keyboard came to it comes back, and the field keeps the keyboard. True when it refused.
    bool RefuseUnreadableDate(int id, CDDate& date);

    CPButton* GetButton(int id) const;
    CPCtrl* GetBoundCtrl(int id) const;
    CPEditCtrl* GetEdit(int id) const;
    CPCtrlConnector* GetConnector(int id) const;
    CDString* GetCDString(int id) const;
    CDNum2* GetCDNum2(int id) const;
    CDNum6* GetCDNum6(int id) const;
    CDInt* GetCDInt(int id) const;
    CDOrgNo* GetCDOrgNo(int id) const;

    void SetAreaText(int id, QStringView text) { SetItemText(id, text); }
    void SetGroupLabel(int groupBoxId, QStringView text) { SetItemText(groupBoxId, text); }
    // The links of a text are counted from 0.
    QString GetLinkText(int textId) const;
    void SetLinkText(int textId, QStringView text, int link = 0);
    void EnableLink(int textId, int link, bool enable);
    void ShowLink(int textId, int link, bool show);
    // A control in a closed area keeps what it is told until the area opens.
    void EnableCtrl(int id, bool enable) { EnableItem(id, enable); }
    void ShowCtrl(int id, bool show) { ShowItem(id, show); }
    void EnableCtrls(const QList<int>& ids, bool enable);
    void ShowCtrls(const QList<int>& ids, bool show) { ShowDlgItems(ids, show); }

    bool IsArea(int id) const { return GetArea(id) != nullptr; }
    CPArea* GetArea(int id) const;
    CPArea* FindAreaOf(int id) const;
    bool IsAreaOpen(int id) const;
    void SetAreaOpen(int id, AreaState state);
    /// The moving control stands at the upper of the two places while the area is closed, and at the lower while it is open.
    void SetAreaAlternatives(int areaId, int movingId, int placeholderId, AreaState state);
    bool HasQuickHelpAreas() const;
    void ShowQuickHelpArea(int id);
    void ShowQuickHelpAreas();

    /// The size that the content needs.
    virtual QSize GetLayoutExtent() const;
    /// After the content has changed: the window grows or shrinks with it, as far as the work area allows.
    void RecalcScrollSize();
    void FitToWorkArea();

    /// What replaces #name# in an info text. The name itself leaves the field as it is.
    virtual QString FilterInfoText(const QString& name) const { return name; }

protected:
    /// Whether the area starts open.
    virtual bool IsAreaVisible(int /*areaId*/) const { return true; }
    virtual void OnAreaShown(int /*areaId*/, bool /*shown*/) {}
    virtual bool ShowQuickHelp() const { return false; }
    virtual void OnExtentChanged(QSize /*extent*/) {}

    void BeginInit() override;
    void FinishInit() override;
    void OnCtrlSetFocus(int id) override;

private:
    QList<CPArea*> Areas() const;
    void CreateAreas();

    QSize extent;
    bool areasCreated = false;
    // What the field that has the keyboard showed when it came there.
    QString textWhenFocused;
};

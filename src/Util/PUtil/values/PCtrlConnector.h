// The one-to-one link between a value and the control that shows it. Neither side owns the other, and either may go first.
#pragma once

#include "Util/PUtil/values/PTypeInfo.h"

#include <QString>

class CDInt;
class CDNum2;
class CDNum6;
class CDOrgNo;
class CDString;
class CPCtrlConnector;

// A control as values and checks see it; the widgets implement it.
class BoundControl {
public:
    BoundControl() = default;
    BoundControl(const BoundControl&) = delete;
    BoundControl& operator=(const BoundControl&) = delete;
    virtual ~BoundControl();

    CPCtrlConnector* GetConnector() const { return boundConnector; }

    // Shows the bound value.
    virtual void UpdateControl() {}
    // Stores the control's content in the bound value.
    virtual void UpdateValue() {}
    // Takes the focus if enabled, visible or not.
    virtual void FocusForCheck() {}
    // Shows the error frame, with the plain text as tooltip. Only edits and combos can be marked.
    virtual void SetErrorMark(const QString& /*tip*/) {}
    virtual void ClearErrorMark() {}

private:
    friend class CPCtrlConnector;
    CPCtrlConnector* boundConnector = nullptr;
};

// A value as its control sees it. Copying a connector never copies the binding.
class CPCtrlConnector {
public:
    static constexpr int noInt = -1;
    static constexpr int noMaxLength = -1;

    CPCtrlConnector() = default;
    CPCtrlConnector(const CPCtrlConnector&) {}
    // NOLINTNEXTLINE(bugprone-unhandled-self-assignment): it copies nothing, so a self-assignment is as safe as any other.
    CPCtrlConnector& operator=(const CPCtrlConnector&) { return *this; }
    virtual ~CPCtrlConnector();

    // Binds the control, which shows the value at once. Null only unbinds.
    void Attach(BoundControl* newControl);
    void Detach();
    BoundControl* GetControl() const { return control; }

    virtual TypeId GetTypeId() const = 0;
    virtual QString GetText() const = 0;
    // The value for check boxes, radio groups and combos.
    virtual int GetInt() const = 0;
    // Take over what the user entered; the control is not rewritten.
    void SetText(QStringView text);
    void SetInt(int value);
    bool IsValid() const { return IsAcceptable(); }
    virtual QString GetInvalidValueText() const;
    virtual int GetMaxLength() const = 0;

    virtual CDString* AsCDString() { return nullptr; }
    virtual CDNum2* AsCDNum2() { return nullptr; }
    virtual CDNum6* AsCDNum6() { return nullptr; }
    virtual CDInt* AsCDInt() { return nullptr; }
    virtual CDOrgNo* AsCDOrgNo() { return nullptr; }

protected:
    // Named apart from SetText and IsValid, so that a value type's own operations of those names keep their meaning.
    virtual void TakeText(QStringView text) = 0;
    virtual void TakeInt(int /*value*/) {}
    virtual bool IsAcceptable() const = 0;

    void Redisplay() const;
    // Leaves the control alone while the user works in it.
    void RedisplayUnlessFromControl() const;

private:
    BoundControl* control = nullptr;
    bool fromControl = false;
};

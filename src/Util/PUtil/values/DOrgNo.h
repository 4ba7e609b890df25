// An organisation or personal number that a control can show and edit.
#pragma once

#include "Util/PUtil/values/DataBound.h"
#include "Util/PUtil/values/POrgNo.h"

class CDOrgNo : public CPOrgNoEx, public DataBound {
public:
    CDOrgNo() = default;
    CDOrgNo(const CDOrgNo&) = default;
    using CPOrgNoEx::CPOrgNoEx;
    // These copy the number alone, and do not redisplay.
    CDOrgNo& Assign(const CPOrgNo& other);
    CDOrgNo& operator=(const CPOrgNo& other) { return Assign(other); }
    CDOrgNo& operator=(const CDOrgNo& other) { return Assign(other); }
    using CPOrgNoEx::IsValid;
    using CPOrgNoEx::SetText;

    // Takes effect the next time the control shows the value.
    void SetTextMode(OrgNoStyle style) { textMode = style; }

    TypeId GetTypeId() const override { return TypeId::OrgNo; }
    void OnChanged() override { RedisplayUnlessFromControl(); }
    QString GetText() const override { return ToText(textMode); }
    QString GetInvalidValueText() const override;
    CDOrgNo* AsCDOrgNo() override { return this; }

private:
    void TakeText(QStringView text) override { CPOrgNoEx::SetText(text, EmptyOrgNo::Allowed); }
    bool IsAcceptable() const override { return CPOrgNoEx::IsValid(); }

    OrgNoStyle textMode = OrgNoStyle::Short;
};

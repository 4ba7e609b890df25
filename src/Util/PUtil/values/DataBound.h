// What the data-bound values (CDInt, CDNum2, CDNum6, CDDate, CDString, CDOrgNo) add to their value types.
#pragma once

#include "Util/PUtil/values/PCtrlConnector.h"

// A value's link to a field of a database record. The program has no such records, so it always answers as unbound.
class CPDBFieldConnector {
public:
    int GetFieldSize() const { return CPCtrlConnector::noMaxLength; }
    bool LoadFromRecord(QStringView /*fieldName*/) { return false; }
    bool StoreToRecord(QStringView /*fieldName*/) const { return false; }
};

// Answers the connector's SetText and IsValid through hooks with other names, so that a value type's own operations of those
// names keep their meaning for program code.
class DataBound : public CPCtrlConnector, public CPDBFieldConnector {
public:
    DataBound() = default;
    DataBound(const DataBound&) : CPCtrlConnector() {}
    DataBound& operator=(const DataBound&) { return *this; }

    void SetText(QStringView text) final;
    void SetInt(int value) final;
    bool IsValid() const final { return IsAcceptable(); }
    int GetInt() const override { return noInt; }
    int GetMaxLength() const final { return GetFieldSize(); }

protected:
    virtual void TakeText(QStringView text) = 0;
    virtual void TakeInt(int /*value*/) {}
    virtual bool IsAcceptable() const = 0;

    void Redisplay() const;
    // Leaves the control alone while the user works in it.
    void RedisplayUnlessFromControl() const;

private:
    bool fromControl = false;
};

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

class DataBound : public CPCtrlConnector, public CPDBFieldConnector {
public:
    int GetInt() const override { return noInt; }
    int GetMaxLength() const override { return GetFieldSize(); }
};

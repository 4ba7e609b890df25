#pragma once

// What the closing's lists of transactions and actions have in common.

class CDataHandler {
public:
    virtual ~CDataHandler() = default;
    virtual int GetCount() const = 0;
};

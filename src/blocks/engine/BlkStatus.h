#pragma once

// The ready mark of a block, which keeps its status cell and modified flag in step.

#include "closing/model/Status.h"

class CBlkData2;

class CBlkStatus final : public CStatus {
public:
    explicit CBlkStatus(CBlkData2& owner) : block(owner) {}

    void SetNone() override;
    void SetDone() override;
    void SetChanged() override;

private:
    CBlkData2& block;
};

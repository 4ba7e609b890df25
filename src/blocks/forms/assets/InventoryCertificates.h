#pragma once

// The certificates that the company signs on its stock of goods: how the inventory was valued (071), with a summary by kind of goods,
// and that its signers took part in the physical stock-take (076). Both end in a place, a date and one or two signatures.

#include "blocks/engine/BlkData2.h"

// The cells of the signature area, which "Två underskrifter" switches between one and two signatures.
struct SignatureCells {
    CellId twoSignatures, secondLine, secondName;
};

class InventoryCertificate : public CBlkData2 {
public:
    CNum2 GetBlockTotal() const override { return 0; }
    void CheckClosing(CCheckList& /*findings*/) override {}

protected:
    InventoryCertificate(const BlockSetup& setup, SignatureCells cells);

    void UpdateSignatureLines();
    // The certificate's own texts: points and statements.
    void SetCertificateText(const QStringList& points, const QStringList& lines);

private:
    SignatureCells signature;
};

class CBlk071 final : public InventoryCertificate {
public:
    explicit CBlk071(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void ClearForNewYear() override;
};

class CBlk076 final : public InventoryCertificate {
public:
    explicit CBlk076(const BlockSetup& setup);

    void Recalculate(CellId changed) override;
    void ClearForNewYear() override;
};

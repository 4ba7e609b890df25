// The accounts of each distribution key with their balances and the parts that go to the four functions, with the key's sums. It
// follows the key grid in the same print job.
#pragma once

#include "Util/PUtil/print/PrintData.h"

class CBaseBokfData;
class CFordData;
class CKontoHanterare;

class CPrintKonto : public CPrintData {
public:
    CPrintKonto(CFordData& rows, const CKontoHanterare& chart, const CBaseBokfData& closing);

    bool Print(int parameter) override;
    void PrintPageHeader(int parameter, int page) override;

private:
    CFordData& rows;
    const CKontoHanterare& chart;
    const CBaseBokfData& closing;
};

// The keys with their balances, parts and percentages, and the total of each column, under the header below.
void PrintKeyGrid(CPrintData& printout, const CFordData& rows);

// The page header of the key printouts: the title and the four functions.
void PrintKeyPageHeader(CPrintData& printout, const CBaseBokfData& closing, int page);

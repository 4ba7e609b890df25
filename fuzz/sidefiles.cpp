// The side files of a closing beside its statements: the distribution keys, the control balance sheet, last year's opening balances and
// the company file. Each is checked against its reader's records, as the opening checks it, and read by its reader.

#include "support/Fuzz.h"

#include "Util/PUtil/files/SieFile.h"
#include "closing/model/CompanyFile.h"
#include "closing/model/FordelningsNyckel.h"
#include "closing/model/fixtures/TestBooks.h"
#include "closing/store/KontrollBalansData.h"
#include "closing/store/PreviousOpeningFile.h"
#include "closing/store/fixtures/ExampleClosing.h"

#include <QDir>

std::vector<QByteArray> Seeds()
{
    ExampleClosing example;
    std::vector<QByteArray> seeds;
    for (const QStringView name : {u"fn.bin", u"Kb.bin", u"FgIb.bin"})
        seeds.push_back(ReadSeedFile(example.BinPath(name)));
    seeds.push_back(ReadSeedFile(example.CompanyFolder() + companyFileName.toString()));
    return seeds;
}

void Read(const QByteArray& bytes)
{
    TestBooks& books = Lasting<TestBooks>();
    const QString path = WriteInput(u"input.bin", bytes);
    for (const SieFileLayout* layout :
         {&CFordelningsNyckelArray::FileLayout(), &CKontrollBalansData::FileLayout(), &PreviousOpeningFileLayout()})
        SieFileIsIntact(path, *layout);
    CFordelningsNyckelArray keys;
    keys.Read(path);
    CKontrollBalansData controlBalance(books.closing);
    controlBalance.ReadControlBalanceData(path);
    ReadPreviousOpeningBalances(books, path);
    QDir().mkpath(InputFolder() + "company");
    WriteInput(u"company/BOLAG.BIN", bytes);
    IsCompanyFileWhole(InputFolder() + "company/");
    ReadCompanyFile(InputFolder() + "company/");
}

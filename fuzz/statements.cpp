// A statement template: a single statement, and a file that holds both; and the single one written again by the template writer.

#include "support/Fuzz.h"

#include "Util/PUtil/files/SieFile.h"
#include "closing/model/fixtures/TestBooks.h"
#include "report/statements/StatementFile.h"

std::vector<QByteArray> Seeds()
{
    std::vector<QByteArray> seeds;
    for (const QStringView pattern : {u"br*.mal", u"rr*.mal", u"k*br_rr_*.mal"})
        for (QByteArray& seed : ShippedTemplates(pattern))
            seeds.push_back(std::move(seed));
    return seeds;
}

// The writer's round trip: a template that reads is written, read back and written again, and both writings must be the same bytes.
void WriteTwice(Books& books, const StatementTree& tree)
{
    const std::optional<QByteArray> written = StatementFileBytes(tree);
    if (!written)
        return;
    Statements again(books);
    if (!ReadTemplateFile(again.balanceSheet, WriteInput(u"written.mal", *written)) || StatementFileBytes(again.balanceSheet) != written)
        abort();
}

void Read(const QByteArray& bytes)
{
    TestBooks& books = Lasting<TestBooks>();
    const QString path = WriteInput(u"input.mal", bytes);
    // The check that a closing's statement file is whole, which reads every record of it.
    SieFileIsIntact(path, StatementFileLayout());
    Statements single(books);
    ReadTemplateFile(single.balanceSheet, path);
    WriteTwice(books, single.balanceSheet);
    Statements both(books);
    ReadRows(both.balanceSheet, path, StatementFileForm::TwoStatements, Statements::noFormatVersion);
    ReadRows(both.incomeStatement, path, StatementFileForm::TwoStatements, 190);
    AssignMissingIds(both.balanceSheet);
    AssignMissingIds(both.incomeStatement);
}

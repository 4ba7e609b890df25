// A statement template: a single statement, and a file that holds both.

#include "support/Fuzz.h"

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

void Read(const QByteArray& bytes)
{
    TestBooks& books = Lasting<TestBooks>();
    const QString path = WriteInput(u"input.mal", bytes);
    Statements single(books);
    ReadTemplateFile(single.balanceSheet, path);
    Statements both(books);
    ReadRows(both.balanceSheet, path, StatementFileForm::TwoStatements, Statements::noFormatVersion);
    ReadRows(both.incomeStatement, path, StatementFileForm::TwoStatements, 190);
    AssignMissingIds(both.balanceSheet);
    AssignMissingIds(both.incomeStatement);
}

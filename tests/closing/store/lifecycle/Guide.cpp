/*
 * Drives the making of a closing from code, without dialogs, for tests that need a finished one.
 * The constructor points the program at a data folder below the test home; a company is created
 * there, and each run goes from Begin through an import or a carry-over to Finish, giving false at
 * the first step that fails.
 */
#include "Guide.h"

#include "closing/model/ProgramFolders.h"
#include "closing/model/fixtures/ExampleBooks.h"
#include "support/TestFiles.h"

Guide::Guide() : dataFolder(TestHome() + "Vallkor/")
{
    SetDataFilesFolder(dataFolder);
    CKHAppData start;
    start.Signatur = "ML";
    start.DataFolder = dataFolder;
    data.books.UseStartData(start);
}

std::optional<NewClosingCompany> Guide::CreateExampleCompany()
{
    return CreateCompany(dataFolder, "559999-0016", {"Björkängens Cykel AB", CompanyType::LimitedCompany});
}

BasicData Guide::CalendarYear(int year, const QString& name)
{
    BasicData basics{.name = name};
    // Index 0 is the year itself and each higher index one year earlier: for 2025, years[3] is
    // 2022.
    for (int back = 0; back < 4; ++back)
        basics.years[back] = {CPDate(year - back, 1, 1), CPDate::Unset(), CPDate(year - back, 12, 31)};
    return basics;
}

bool Guide::CreateFromSie(const NewClosingCompany& company, const QString& sieFile, int year)
{
    NewClosing run(data, company);
    const BasicData basics = CalendarYear(year, QString::number(year));
    if (!run.Begin())
        return false;
    // Must precede the import, which compares the file's fiscal year with these periods.
    run.StoreBasicDataPeriods(basics);
    // Finish can succeed although saving failed, so IsSaved is asked as well.
    return run.ImportChart({sieFile, sieFile}, SieOrigin::ChosenFile) && run.Finish(basics) && run.IsSaved();
}

bool Guide::CarryOver(const NewClosingCompany& company, const QString& previousName, int year)
{
    NewClosing run(data, company);
    BasicData basics = CalendarYear(year, QString::number(year));
    if (!run.Begin() || !run.CarryOver(previousName))
        return false;
    run.StoreBasicDataPeriods(basics);
    return run.Finish(basics) && run.IsSaved();
}

CNum2 StatementAmount(CBokfData& data, StatementKind kind, const QString& rowText, Year year)
{
    StatementTree& statement = data.statements.GetTree(kind);
    statement.CalculateAmounts();
    const StatementRow* row = statement.FindRowByText(rowText);
    CNum2 amount;
    // A missing row gives an invalid amount, which a test cannot mistake for zero.
    if (!row)
        amount.SetInvalid();
    else
        amount = year == Year::Current ? row->amount.current : row->amount.previous;
    return amount;
}

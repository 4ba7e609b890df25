/*
 * Checks how the table of yearly rates is read and looked up. The first test writes a file among
 * the user's templates and expects a handler to answer from it; the second writes none and gets
 * the shipped rates. A lookup takes a constant and a year and gives 0 where the file has no usable
 * rate.
 */
#include "Util/PUtil/values/fixtures/NumPrinter.h"
#include "Util/Platform/CodePage.h"
#include "Util/Platform/Folders.h"
#include "closing/model/ConstantHandler.h"
#include "support/TestFiles.h"

TEST(Rates, AreReadFromTheUsersFileOnFirstUse)
{
    WriteTestFile(UserTemplateFolder() + "procent.mal", EncodeText(u"#Text \"Särskild löneskatt\"\r\n"
                                                                   "#löneskatt 2020 0.2426\r\n"
                                                                   "#LÖNESKATT 2020 0.5\r\n"
                                                                   "#text \"Okänd\"\r\n"
                                                                   "#OKÄND 2020 1\r\n"
                                                                   "#TEXT \"Framtid\"\r\n"
                                                                   "#Småhus 2037 0.0075\r\n"
                                                                   "#LÖNESKATTAVKASTNING 2020 -0.01\r\n"
                                                                   "#LÖNESKATTAVKASTNING 2021 -0.01\r\n"
                                                                   "#Prisbasbelopp(PBB) 2019 465\r\n"
                                                                   "#TFA,arbetare 2020 0.00015\r\n"));
    const CConstantHandler rates;
    // Stored figures come out a hundredfold, so 0.2426 reads as 24.26. The name matches in lower
    // case too, and the later 0.5 for the same year does not replace the first figure.
    EXPECT_EQ(rates.GetConstantNum2(Constant::PayrollTax, 2020), 24.26_kr);
    EXPECT_EQ(rates.GetConstantNum2(Constant::PayrollTax, 2021), 0_kr);
    EXPECT_EQ(rates.GetConstantNum2(Constant::PriceBaseAmount, 2019), 46500_kr);
    EXPECT_EQ(rates.GetConstantNum2(Constant::YieldRate, 2020), -1_kr);
    // The same -0.01 that gives -1 for 2020 reads as 0 for 2021.
    EXPECT_EQ(rates.GetConstantNum2(Constant::YieldRate, 2021), 0_kr);
    // 0.00015 times a hundred is 0.015, which two decimals round to 0.02; GetConstantNum3 keeps
    // the third.
    EXPECT_EQ(rates.GetConstantNum2(Constant::WorkersTfa, 2020), 0.02_kr);
    EXPECT_EQ(rates.GetConstantNum3(Constant::WorkersTfa, 2020), 0.015_num);
    // The line for 2037 does not stretch the range of years.
    EXPECT_EQ(std::pair(rates.GetMinYear(), rates.GetMaxYear()), std::pair(2019, 2021));
    // The text above the unknown name takes up no index, so "Framtid" comes second.
    EXPECT_EQ(rates.GetText(0) + '|' + rates.GetText(1) + '|' + rates.GetText(2), "Särskild löneskatt|Framtid|");
}

TEST(Rates, TheShippedFileDescribesEveryConstant)
{
    const CConstantHandler rates;
    // Indexes run from 0, so constantCount itself is one past the last constant and has no text.
    EXPECT_FALSE(rates.GetText(constantCount - 1).isEmpty());
    EXPECT_TRUE(rates.GetText(constantCount).isEmpty());
    EXPECT_EQ(rates.GetConstantNum2(Constant::EmployerContribution, 2025), 31.42_kr);
}

#include "Util/PUtil/print/drawing/TextMeasurer.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "app/base/fixtures/TestFrame.h"
#include "closing/ui/printouts/BilageForteckning.h"

#include <gtest/gtest.h>

TEST(AppendixIndex, PrintsTheTitlePageAndLeavesOutNodesWithoutABlock)
{
    TestFrame frame;
    CBokfData& data = frame.example;
    CBilageForteckning index(data);
    const QStringList main = PrintedLines(index, CBilageForteckning::MainAppendicesOnly).at(0);
    EXPECT_TRUE(main.contains("Vallkorsbilagor"));
    EXPECT_TRUE(main.contains("Org nr " + data.books.closing.GetOrgNumber()));
    EXPECT_TRUE(main.contains("Innehåll | bilaga"));
    // No form is registered in this program, so no node of the tree finds a block: nodes without one are left out.
    ASSERT_NE(data.appendixTree.GetFirst(), nullptr);
    EXPECT_EQ(main.last(), "Innehåll | bilaga") << main.join(u'\n').toStdString();
    const QStringList all = PrintedLines(index, CBilageForteckning::WithSubAppendices).at(0);
    EXPECT_EQ(all.last(), "Innehåll | bilaga");
}

// A long company name breaks on the title page, each line centred within the margins, where it ran off both edges of the page.
TEST(AppendixIndex, BreaksALongCompanyNameWithinTheMargins)
{
    TestFrame frame;
    CBokfData& data = frame.example;
    const QString name = "Ekeskogs Mekaniska Verkstäder och Fastighetsförvaltning i Södra Lidmårdens Härad Aktiebolag";
    data.books.startData.FtgNamn = name;
    CBilageForteckning index(data);
    const std::vector<RecordedPage> pages = PrintedPages(index, CBilageForteckning::MainAppendicesOnly);
    SavePagePictures(pages, "appendix-index-long-company-name");
    // The heading "Innehåll" stands at column 5 and "bilaga" ends at 95: a tenth of the width apart from the margins on both sides.
    const TextShape contents = FindText(pages.at(0), "Innehåll");
    const TextShape number = FindText(pages.at(0), "bilaga");
    const int right = number.topLeft.x() + TextWidth(*number.font, number.text);
    const int tenth = (right - contents.topLeft.x()) / 9;
    const int left = contents.topLeft.x() - tenth / 2, margin = right + tenth / 2;
    const int orgNumber = FindText(pages.at(0), "Org nr " + data.books.closing.GetOrgNumber()).topLeft.y();
    QStringList lines;
    for (const PageShape& shape : pages.at(0).shapes)
        if (const auto* text = std::get_if<TextShape>(&shape); text && text->topLeft.y() < orgNumber) {
            const int end = text->topLeft.x() + TextWidth(*text->font, text->text);
            EXPECT_GE(text->topLeft.x(), left) << text->text.toStdString();
            EXPECT_LE(end, margin) << text->text.toStdString();
            EXPECT_NEAR(text->topLeft.x() - left, margin - end, tenth / 10) << text->text.toStdString();
            lines << text->text.trimmed();
        }
    EXPECT_GE(lines.size(), 2);
    EXPECT_EQ(lines.join(u' '), name);
}

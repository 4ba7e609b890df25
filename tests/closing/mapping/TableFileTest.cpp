#include "closing/mapping/TableFile.h"
#include "support/TestFiles.h"

#include <gtest/gtest.h>

// A chart of the user's own whose name the closing could not store is refused whole, as one with a row that does not read is.
TEST(TableFile, RefusesATableWithATextTheClosingCannotStore)
{
    const TempFolder folder;
    const QByteArray sound = "# konto\tnamn\n1930\tBank\n";
    const auto table = ReadTableFile(folder.Write(u"chart.tsv", sound), 2);
    ASSERT_TRUE(table);
    EXPECT_EQ(table->value(0), (QStringList{"1930", "Bank"}));
    EXPECT_FALSE(ReadTableFile(folder.Write(u"chart.tsv", sound + "1940\t" + QByteArray(65'536, 'x') + "\n"), 2));
    EXPECT_TRUE(ReadTableFile(folder.Write(u"chart.tsv", sound + "1940\t" + QByteArray(65'535, 'x') + "\n"), 2));
}

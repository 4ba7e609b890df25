/*
 * Compiles small form sources and checks the elements that come out: their ids and order, their
 * places on the page, their texts, and the messages for faulty sources. Each test passes its
 * source through one helper, which adds the template line and a shared fragment, and most then
 * look elements up by cell id. Positions are in twips, 1440 to the inch, while the sources give
 * widths in millimetres, so 25.4 becomes 1440.
 */
#include "formc/FormCompiler.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

// 20 mm and 195 mm from the left, which leaves 175 mm for the columns.
constexpr int leftMargin = 1134;
constexpr int rightEdge = 11056;

BlkTemplate Compile(const QString& body)
{
    const formc::SourceFile shared{"shared.fragments", "define pair label id\n line $label | in $id+1\nend"};
    return formc::CompileForms({{"a.form", "template 101\n" + body}, shared}).at(101);
}

// Keeps the order of the elements, which is the tab order under test, and passes over those with
// id 0, such as plain texts.
std::vector<int> CellIds(const BlkTemplate& form)
{
    std::vector<int> ids;
    for (const CBlkPageElement& element : form.elements)
        if (element.cellId != 0)
            ids.push_back(element.cellId);
    return ids;
}

// Answers a copy of the first match, or a default element when the id is absent.
CBlkPageElement Find(const BlkTemplate& form, CellId id)
{
    const auto found = std::ranges::find(form.elements, id, &CBlkPageElement::cellId);
    return found == form.elements.end() ? CBlkPageElement() : *found;
}

} // namespace

// Each round of a repeat raises the ids by one unless a step is given. `bycolumn` finishes one
// column before the next, and an order number outranks position: cell 1 with order 2 comes after
// cells 2 and 3.
TEST(FormCompiler, WritesOutIdsInTabOrder)
{
    const struct {
        const char* body;
        std::vector<int> ids;
    } cases[] = {
        {"repeat 2: in 1000 | ro 1100", {1000, 1100, 1001, 1101}},
        {"repeat 2 step 10\n line in 1000\n line in 1005\nend", {1000, 1005, 1010, 1015}},
        {"in 1400..1500/50\nro 7,3 # a comment", {1400, 1450, 1500, 7, 3}},
        {"for k in 0..2: in 1400+50*$k-1", {1399, 1449, 1499}},
        {"for text id in \"a\" 1085 \\\n \"b\" 1075: use pair $text $id", {1086, 1076}},
        {"in 5\nbycolumn\n repeat 2: in 10 | in 20\nend\nin 6", {5, 10, 11, 20, 21, 6}},
        {"in 1 order 2 | in 2\norder 1\nin 3", {2, 3, 1}},
    };
    for (const auto& [body, ids] : cases)
        EXPECT_EQ(CellIds(Compile(QString("columns * * *\n") + body)), ids) << body;
}

TEST(FormCompiler, PlacesCellsByColumnsAndRows)
{
    const BlkTemplate form = Compile("columns *:text 25.4 25.4:amount\n"
                                     "repeat 2: in 1000 span 2 | ro 1100\n"
                                     "compact\nmark here\ntag 101\n"
                                     "line in 5 & caption 6 tag 102 | check 7\n"
                                     "goto here\ntag 0\nline | | button 300 \"Ny\"");
    // The second round lies one row of 320 down, and its span of two columns ends where the last
    // 1440 begins.
    EXPECT_EQ(Find(form, 1001).rect, (PageRect{leftMargin, 320, rightEdge - 1440, 640}));
    EXPECT_EQ(Find(form, 1101).rect, (PageRect{rightEdge - 1440, 320, rightEdge, 640}));
    EXPECT_EQ(Find(form, 1001).alignX, AlignX::Left);
    EXPECT_EQ(Find(form, 1101).alignX, AlignX::Right);
    EXPECT_EQ(Find(form, 1101).type, ElementType::ReadOnlyCell);
    EXPECT_EQ(Find(form, 5).rect.right, Find(form, 6).rect.right);
    // The tag line holds for the cells that follow until the next one, but a cell's own tag goes
    // first.
    EXPECT_THAT((std::vector{Find(form, 5).tag, Find(form, 6).tag, Find(form, 300).tag}), ElementsAre(101, 102, 0));
    EXPECT_TRUE(Find(form, 7).isCheckBox);
    // After `goto here` the button's row starts again at the mark, beside cell 5 and not below it.
    EXPECT_LT(Find(form, 300).rect.top, Find(form, 5).rect.bottom);
    EXPECT_FALSE(Find(form, 300).inPrint);
    EXPECT_EQ(DecodeTemplate(*EncodeTemplate(form)), form);
}

TEST(FormCompiler, SetsTextsAndCellsSideBySideAndBreaksLongLabels)
{
    const BlkTemplate mixed = Compile("line plain \"(bil nr\" in 5 width 25.4 \")\"");
    ASSERT_EQ(mixed.elements.size(), 3u);
    EXPECT_EQ(mixed.elements[0].rect.right, mixed.elements[1].rect.left);
    EXPECT_EQ(mixed.elements[1].rect.Width(), 1440);
    EXPECT_GE(mixed.elements[2].rect.left, mixed.elements[1].rect.right);

    const BlkTemplate broken = Compile("columns 30 30\nline plain \"Ackumulerade avskrivningar\" | in 5\nin 6");
    // The break is stored as a backslash and an n, two characters. It makes the row taller, so the
    // next one starts beyond the usual 320.
    EXPECT_EQ(broken.elements[0].text, "Ackumulerade\\navskrivningar");
    EXPECT_GT(Find(broken, 6).rect.top, 400);
}

// An error inside a fragment names both the fragment's line and the line that used it. A form that
// is too tall is reported at its template line. The range 10..25/10 fails because its steps pass
// from 20 to 30.
TEST(FormCompiler, SaysWhereAndWhatIsWrong)
{
    const struct {
        const char *body, *message;
    } cases[] = {
        {"in 1 | in 2", "a.form:2: the row has more than its 1 columns"},
        {"columns 100 80", "a.form:2: the columns are wider than the page"},
        {"columns 10\nhead \"Anskaffningsvärde\"", "is too wide for its column"},
        {"repeat 50: in 1000", "a.form:1: the form is 43 mm too tall"},
        {"line \"a", "closing quote"},
        {"line in 1 blod", "unknown word blod"},
        {"repeat 2\nin 1", "a.form:2: `end` is missing"},
        {"use pair \"a\" 1", "shared.fragments:2, used at a.form:2"},
        {"define loop\nuse loop\nend\nuse loop", "uses itself"},
        {"in $id", "$id has no value"},
        {"in 10..25/10", "does not reach its end"},
        {"in 40000", "too large"},
        {"template 101", "already a template"},
    };
    for (const auto& [body, message] : cases) {
        try {
            Compile(body);
            // Reached when the faulty source compiled without an error.
            ADD_FAILURE() << body;
        } catch (const formc::FormError& error) {
            EXPECT_THAT(error.message.toStdString(), testing::HasSubstr(message));
        }
    }
}

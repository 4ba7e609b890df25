/*
 * Ties values to controls through a small stand-alone control and checks what each side then
 * holds. Text that comes in through the connector counts as typing and leaves the control alone,
 * while a change made on the value itself is shown through UpdateControl. The link is one to one,
 * and the first test follows it as either side is moved or destroyed.
 */
#include "Util/PUtil/values/DDate.h"
#include "Util/PUtil/values/DInt.h"
#include "Util/PUtil/values/DNum.h"
#include "Util/PUtil/values/DOrgNo.h"
#include "Util/PUtil/values/DString.h"
#include "Util/PUtil/values/Format.h"

#include <gtest/gtest.h>

namespace {

struct Field : BoundControl {
    explicit Field(CPCtrlConnector& value) { value.Attach(this); }
    void UpdateControl() override { text = GetConnector()->GetText(); }
    void Type(QStringView typed)
    {
        // The control's own text is set first, as when a user types, so that a rewrite by the
        // value would show up as a difference.
        text = typed.toString();
        GetConnector()->SetText(typed);
    }

    QString text;
};

TEST(Connector, StaysOneToOneWhicheverSideGoes)
{
    CDInt first(1), second(2);
    Field field(first);
    // Moving the control to another value cuts the old link, so first is left without a control.
    second.Attach(&field);
    EXPECT_EQ(field.text, "2");
    EXPECT_EQ(first.GetControl(), nullptr);
    // A copy takes the number but not the link; otherwise two values would claim one control.
    EXPECT_EQ(CDInt(second).GetControl(), nullptr);
    {
        const Field other(second);
        EXPECT_EQ(field.GetConnector(), nullptr);
    }
    EXPECT_EQ(second.GetControl(), nullptr);
    // The temporary is destroyed at the end of this statement and has to clear the control's
    // pointer to it.
    CDInt().Attach(&field);
    EXPECT_EQ(field.GetConnector(), nullptr);
}

TEST(DataBound, TypingNeverRewritesTheControl)
{
    CDInt count;
    CDNum2 amount;
    CDDate date;
    CDOrgNo orgNo;
    const struct {
        CPCtrlConnector& value;
        QStringView typed, shown, bad, refusal;
    } cases[] = {{count, u"012", u"12", u"9999999999", u"Felaktigt angivet heltal."},
                 {amount, u"1234,5", u"1\u00A0234,50", u"x",
                  u"Felaktigt tal. Använd ',' som decimalavskiljare och eventuellt '\u00A0' som tusenseparator."},
                 {date, u"211231", u"2021-12-31", u"2112", u"Ogiltigt datum. Ange datum på formen ÅÅÅÅ-MM-DD."},
                 {orgNo, u"5599990016", u"559999-0016", u"19850312-12321", u"Felaktigt organisations- eller personnummer."}};
    for (const auto& [value, typed, shown, bad, refusal] : cases) {
        Field field(value);
        field.Type(typed);
        // The control keeps "012" while the value already reads "12".
        EXPECT_EQ(field.text, typed);
        EXPECT_EQ(value.GetText(), shown);
        EXPECT_TRUE(value.IsValid());
        field.Type(bad);
        EXPECT_FALSE(value.IsValid());
        EXPECT_EQ(value.GetInvalidValueText(), refusal);
    }
}

TEST(DataBound, ProgramChangesShowAtOnce)
{
    CDInt count;
    CDNum2 amount;
    CDDate date;
    CDOrgNo orgNo;
    const Field countField(count), amountField(amount), dateField(date), orgNoField(orgNo);
    count = CDInt(5);
    amount = CDNum2(-2.75_kr);
    // SetText is called on the date itself here, not through the connector, so the field is
    // redisplayed in its full form.
    date.SetText(u"20240105");
    orgNo.SetText(u"5599990016");
    EXPECT_EQ(countField.text + amountField.text, "5-2,75");
    EXPECT_EQ(amount.GetInt(), -2);
    EXPECT_EQ(dateField.text, "2024-01-05");
    EXPECT_EQ(orgNoField.text, "559999-0016");

    date = CDDate();
    orgNo.Assign(CPOrgNo());
    EXPECT_EQ(dateField.text, "");
    // Assigning an empty number this way does not redisplay, unlike the assignment to the date
    // above.
    EXPECT_EQ(orgNoField.text, "559999-0016");
}

TEST(DataBound, AClearedDateTakesItsDefault)
{
    CDDate date;
    Field field(date);
    field.Type(u"");
    EXPECT_TRUE(date.IsEmpty());
    date.SetDefaultDate({2021, 12, 31});
    // The default steps in when the field is cleared, and the value then holds a date instead of
    // being empty.
    field.Type(u"");
    EXPECT_EQ(date.ToString(), "2021-12-31");
}

TEST(DataBound, ATextRedisplaysWhenAssignedOrAppendedTo)
{
    CDString name;
    const Field field(name);
    AppendWithComma(name, u"Åsa");
    AppendWithComma(name, u"");
    // The comma goes between two texts that both have content, so the blank name in the middle
    // adds none.
    AppendWithComma(name, u"Bo");
    EXPECT_EQ(Format(u"%s", name), "Åsa, Bo");
    // The first character's code is read as a signed byte: Å is 197, and 197 - 256 = -59.
    EXPECT_EQ(name.GetInt(), 0xC5 - 0x100);
    name.SetInt('J');
    EXPECT_TRUE(name == u"J");
    // SetInt replaces the text without telling the control, which goes on showing the old one.
    EXPECT_EQ(field.text, "Åsa, Bo");
    name.SetInt(0);
    EXPECT_EQ(name.GetInt(), -1);
}

} // namespace

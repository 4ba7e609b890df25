/*
 * Runs the print command on the appendix that a stub list reports as the current one, and checks
 * what the user then sees. An ordinary appendix becomes a PDF file that is handed to the desktop,
 * and its text is read back from that file; an embedded one gives a beep and an explanation. The
 * scripted user records the opened files, messages and beeps. The block classes have to be
 * registered before the frame is built, and the frame must let go of the stub list before that is
 * destroyed.
 */
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "app/base/CommandIds.h"
#include "app/base/fixtures/TestFrame.h"
#include "blocks/engine/BlkData2.h"
#include "blocks/engine/BlockRegistry.h"
#include "blocks/forms/specification/SpecificationForms.h"
#include "print/ui/PrintCommands.h"
#include "support/ScriptedUser.h"

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

// Stands in for the embedded kind, with a recalculation that does nothing, so the test needs no
// embedded object.
class Embedded : public CBlkData2 {
public:
    using CBlkData2::CBlkData2;
    void Recalculate(CellId) override {}
};

// Registers in its constructor, so that declaring a member of this type is enough to fix when it
// happens.
struct Forms {
    Forms()
    {
        RegisterSpecificationForms();
        RegisterBlockClass<Embedded>(BlockKind::OleAppendix);
    }
};

// The appendix that the user stands on.
class Chosen : public IAppendixList {
public:
    CurrentAppendix GetSelectedAppendix() const override { return {.block = block}; }
    void Reselect() override {}
    CBlkData2* block = nullptr;
};

class AppendixOutput : public testing::Test {
protected:
    AppendixOutput()
    {
        RegisterPrintCentre(frame);
        frame.appendixList = &chosen;
    }
    // The frame holds a plain pointer to chosen, which is declared after it and so destroyed
    // first; the pointer is cleared before that.
    ~AppendixOutput() override { frame.appendixList = nullptr; }

    // Stays the first member: the block classes must be registered when TestFrame is constructed.
    Forms forms;
    TestFrame frame;
    Chosen chosen;
};

} // namespace

TEST_F(AppendixOutput, ShowsTheCurrentAppendixAsAPdfFile)
{
    // The block is looked up by name among its kind; if the example no longer has it, the pointer
    // stays null and the ASSERT stops the test.
    for (CBlkData2* block : frame.Data().blocks.BlocksOfKind(BlockKind::Blk000))
        if (block->GetName() == u"Kassa och bank")
            chosen.block = block;
    ASSERT_TRUE(chosen.block);
    ASSERT_TRUE(frame.RunCommand(Cmd::PrintAppendix));
    ASSERT_EQ(User().opened.size(), 1);
    const QString shown = User().opened[0].toLocalFile();
    EXPECT_TRUE(shown.endsWith(u"/Kelvo Vallkor utskrift_1.pdf")) << shown.toStdString();
    const QString text = PdfPageTexts(shown).join(u' ');
    EXPECT_THAT(text.toStdString(), HasSubstr("Kassa och bank"));
    EXPECT_THAT(text.toStdString(), HasSubstr("1930 Företagskonto 1 666 783,36 1 325 689,87"));
    EXPECT_TRUE(User().boxes.empty());

    // Now the desktop refuses to open the file. The command still succeeds, and the message says
    // where the file is.
    User().desktopOpens = false;
    ASSERT_TRUE(frame.RunCommand(Cmd::PrintAppendix));
    EXPECT_EQ(User().opened.value(1).toLocalFile(), shown) << "the file that no viewer holds is written again";
    EXPECT_TRUE(User().LastText().startsWith(u"Kan ej öppna PDF-filen.")) << User().LastText().toStdString();
    EXPECT_TRUE(User().LastText().endsWith(QStringLiteral("\n\nPDF-filen finns här:\n") + shown));
    EXPECT_TRUE(QFile::exists(shown));
}

TEST_F(AppendixOutput, OfAnEmbeddedAppendixExplainsAndWritesNoFile)
{
    chosen.block = &frame.example.AddAppendix(BlockKind::OleAppendix, 1930, QStringLiteral("Kontoutdrag"));
    ASSERT_TRUE(frame.RunCommand(Cmd::PrintAppendix));
    EXPECT_TRUE(User().opened.isEmpty());
    EXPECT_EQ(User().beeps, 1);
    EXPECT_THAT(User().LastText().toStdString(), HasSubstr("OLE-bilagan kan inte skrivas ut härifrån."));
}

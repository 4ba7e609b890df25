#include "Util/PUtil/controls/PRadio.h"
#include "Util/PUtil/print/fixtures/FakePrintHost.h"
#include "Util/PUtil/print/fixtures/PdfTools.h"
#include "Util/PUtil/print/fixtures/PrintedText.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/Platform/Desktop.h"
#include "app/main/fixtures/AppendixInTheFrame.h"
#include "blocks/ui/BilagaSkapa.h"
#include "blocks/ui/DocumentAppendices.h"
#include "print/reports/AppendixPrint.h"
#include "print/reports/PrintList.h"
#include "print/reports/PrintRun.h"
#include "support/ScriptedUser.h"
#include "support/TestFiles.h"

#include <QAbstractButton>
#include <QFileInfo>
#include <QScopeGuard>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct ExampleCompany {
    ExampleClosing example;
};

// The example closing in the main window, with documents linked through the new appendix dialog as the user links them, printed
// through the print centre's run of every appendix in use, external documents included, into one saved PDF file.
struct LinkedDocuments : testing::Test, AppendixInTheFrame<ExampleCompany> {
    LinkedDocuments() : AppendixInTheFrame(BlockKind::Blk060, 2125, u"Periodiseringsfonder"_s)
    {
        frame.NavigateToPage(Page::Appendices);
        QCoreApplication::processEvents();
        list = dynamic_cast<CVallKorBilDlg*>(frame.GetActiveDialogView()->GetPage());
    }

    // The document under the title, as an appendix of its own under the balance sheet; without a title, chosen with "..." in the file
    // choice, which gives it the document's name.
    void Link(const QString& path, const QString& title = {})
    {
        ASSERT_TRUE(list);
        CBilagaSkapa dialog(list->GetTreeList(), nullptr, true, false);
        dialog.Create();
        dialog.GetItem<CPRadio>(CBilagaSkapa::ExternalDocument)->Select(CBilagaSkapa::ExternalDocument);
        dialog.OnCtrlCommitted(CBilagaSkapa::ExternalDocument);
        if (title.isEmpty()) {
            User().Pick(path);
            dialog.GetItem<QAbstractButton>(CBilagaSkapa::Browse)->click();
        } else {
            dialog.SetItemText(CBilagaSkapa::Heading, title);
            dialog.SetItemText(CBilagaSkapa::Path, path);
        }
        dialog.EndWithOK();
        ASSERT_EQ(dialog.result(), IdOk) << User().LastText().toStdString();
        example.appendixTree.RenumberAppendices();
    }

    enum class PagesRead { No, Yes };

    // The boxes that the run showed; the saved file's pages, empty when none was written.
    QStringList Print(const QString& target, PagesRead read = PagesRead::Yes)
    {
        CBlkSel appendices;
        appendices.Build(example.appendixTree, true);
        CPrintList printList;
        printList.appendices.selection = &appendices;
        printList.appendices.Vald = true;
        using Bil = CBilagePrintInfoData;
        for (const int option : {Bil::Appendices, Bil::WithoutActions, Bil::ExternalDocuments})
            printList.appendices[option] = 1;
        printList.appendices[Bil::Selection] = Bil::AllUsed;
        const std::size_t before = User().boxes.size();
        User().Pick(target);
        PrintRun run(printList, frame.Data());
        run.Run(PrintOutput::SavedPdf);
        shown.clear();
        for (std::size_t box = before; box < User().boxes.size(); ++box)
            shown.append(User().boxes[box].text);
        return read == PagesRead::Yes && QFileInfo::exists(target) ? PdfPageTexts(target) : QStringList();
    }

    // The number and title of the appendix of the title, as the messages name it.
    QString Named(QStringView title) const
    {
        for (const CBilageNodeInfo& node : example.appendixTree.Nodes())
            if (node.text == title)
                return node.GetBlock()->GetAppendixNumberText() + u' ' + title.toString();
        return {};
    }

    bool Shown(const QString& start) const
    {
        return std::ranges::any_of(shown, [&](const QString& text) { return text.startsWith(start); });
    }

    FakePrintHost host;
    TempFolder documents;
    CVallKorBilDlg* list = nullptr;
    QStringList shown;
};

// A linked PDF file that cannot be read would stop the whole join; it is named and left out, and the rest is printed.
TEST_F(LinkedDocuments, ADamagedPdfIsNamedAndLeftOutOfAPrintoutThatHoldsTheRest)
{
    CPrintHandler pages;
    pages.AddOwnedPrintData(std::make_unique<Printable<>>([](CPrintData& data) { data.PrintTextAt(0, u"Hyresavtal Åsgatan"_s); }));
    const QString lease = documents.Path(u"Hyresavtal.pdf"_s);
    ASSERT_TRUE(pages.Print() && pages.SaveAsPdf(lease));
    Link(lease, u"Hyresavtal"_s);
    Link(documents.Write(u"Intyg.pdf"_s, "%PDF-1.4 avbruten nedladdning"), u"Bankintyg"_s);

    const QStringList printed = Print(documents.Path(u"Bilagor.pdf"_s));
    ASSERT_FALSE(printed.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_EQ(printed.back(), u"Hyresavtal Åsgatan"_s);
    EXPECT_TRUE(printed.at(0).contains(u"Vallkorsbilaga 1"_s)) << "the appendices of the closing come first";
    EXPECT_TRUE(Shown(u"Bilagan \"%1\" tas inte med i utskriften: dess PDF-fil går inte att läsa."_s.arg(Named(u"Bankintyg"))))
        << shown.join(u'\n').toStdString();
    EXPECT_EQ(documents.Read(u"Intyg.pdf"_s), "%PDF-1.4 avbruten nedladdning");
}

// A document named in letters that the closing's code page lacks is copied under a name that the closing can store, and so is the
// heading that the file choice takes from its name: the closing is saved, and opened again it finds the document and prints it.
TEST_F(LinkedDocuments, NamedInLettersThatTheClosingCannotStoreIsFoundAgainWhenTheClosingIsOpenedAnew)
{
    CPrintHandler pages;
    pages.AddOwnedPrintData(std::make_unique<Printable<>>([](CPrintData& data) { data.PrintTextAt(0, u"Intyg från Łódź"_s); }));
    const QString certificate = documents.Path(u"Intyg Łódź ✓.pdf"_s);
    ASSERT_TRUE(pages.Print() && pages.SaveAsPdf(certificate));
    Link(certificate);
    // Typed, under a heading of the user's.
    Link(documents.Write(u"Avtal 😀.pdf"_s, ReadTestFile(certificate)), u"Hyresavtal"_s);
    // Names that a closing may not store for a file in its folder, however a desktop names its files.
    Link(documents.Write(u"Protokoll kl 10:00.pdf"_s, ReadTestFile(certificate)), u"Protokoll"_s);
    Link(documents.Write(u"Kvitto..pdf"_s, ReadTestFile(certificate)), u"Kvitto"_s);
    ASSERT_TRUE(example.SaveChanges()) << User().LastText().toStdString();
    ASSERT_TRUE(example.Reopen().IsOpened());

    QStringList names, titles;
    for (const CBlkData2* block : example.blocks.AllBlocks())
        if (const auto* document = dynamic_cast<const CBlkLinkBilaga*>(block)) {
            names << document->fileName;
            titles << document->GetName();
            EXPECT_TRUE(QFileInfo::exists(document->GetLinkedFilePath())) << document->fileName.toStdString();
        }
    EXPECT_EQ(names, (QStringList{u"Intyg _ód_ _.pdf"_s, u"Avtal _.pdf"_s, u"Protokoll kl 10_00.pdf"_s, u"Kvitto_.pdf"_s}));
    EXPECT_EQ(titles, (QStringList{u"Intyg _ód_ _"_s, u"Hyresavtal"_s, u"Protokoll"_s, u"Kvitto"_s}));
    const QStringList printed = Print(documents.Path(u"Bilagor.pdf"_s));
    ASSERT_GE(printed.size(), 4) << shown.join(u'\n').toStdString();
    EXPECT_EQ(printed.mid(printed.size() - 4), QStringList(4, u"Intyg från Łódź"_s)) << shown.join(u'\n').toStdString();
}

// A Word document is converted into the printout. One that the office program is there and cannot read is said to be so, not the
// office program missing, which is said only where there is none.
TEST_F(LinkedDocuments, AWordDocumentThatTheOfficeProgramCannotReadIsToldApartFromAMissingOfficeProgram)
{
    // LibreOffice comes with the packages that the scripts install.
    ASSERT_FALSE(GetRegisteredProgramPath(u"soffice").isEmpty()) << "LibreOffice is not installed";
    Link(documents.Write(u"Avtal.doc"_s, R"({\rtf1\ansi\ansicpg1252 Hyresavtal f\'f6r lokalen p\'e5 \'c5sgatan\par})"), u"Avtal"_s);
    Link(documents.Write(u"Trasig.docx"_s, "PK\x03\x04 avbruten"), u"Trasig"_s);

    const QString conversion = u"Konverteringen av bilagan \"%1\" till PDF-format misslyckades. "_s.arg(Named(u"Trasig"));
    QStringList printed = Print(documents.Path(u"Bilagor.pdf"_s));
    ASSERT_FALSE(printed.isEmpty()) << shown.join(u'\n').toStdString();
    EXPECT_EQ(printed.back().simplified(), u"Hyresavtal för lokalen på Åsgatan"_s);
    EXPECT_TRUE(Shown(conversion + u"Kontorsprogrammet kunde inte läsa dokumentet "_s)) << shown.join(u'\n').toStdString();
    EXPECT_EQ(documents.Read(u"Trasig.docx"_s), "PK\x03\x04 avbruten");

    const QByteArray searchPath = qgetenv("PATH");
    {
        const auto restore = qScopeGuard([&] { qputenv("PATH", searchPath); });
        qputenv("PATH", QFile::encodeName(documents.Path(u"tom"_s)));
        Print(documents.Path(u"Utan kontorsprogram.pdf"_s), PagesRead::No);
    }
    printed = PdfPageTexts(documents.Path(u"Utan kontorsprogram.pdf"_s));
    EXPECT_EQ(printed.back().simplified(), u"Hyresavtal för lokalen på Åsgatan"_s) << "its copy made before is used";
    EXPECT_TRUE(Shown(conversion + u"Kontrollera att ett kontorsprogram som kan spara PDF finns installerat på datorn."_s))
        << shown.join(u'\n').toStdString();
}

// Bytes that are no document at all, though named as one, such as a download that went wrong, are said to be unreadable, and no page
// of their bytes as text comes into the client's printout.
TEST_F(LinkedDocuments, BytesThatAreNoDocumentAreNamedAndNotPrintedAsText)
{
    ASSERT_FALSE(GetRegisteredProgramPath(u"soffice").isEmpty()) << "LibreOffice is not installed";
    QByteArray noise;
    for (int at = 0; at < 3000; ++at)
        noise.append(char(at * 37 % 256));
    const struct {
        QString file, title;
    } documentsLinked[] = {{u"Kontoutdrag.docx"_s, u"Kontoutdrag"_s}, {u"Lönelista.xls"_s, u"Lönelista"_s}};
    for (const auto& [file, title] : documentsLinked)
        Link(documents.Write(file, noise), title);

    const QStringList printed = Print(documents.Path(u"Bilagor.pdf"_s));
    ASSERT_FALSE(printed.isEmpty()) << shown.join(u'\n').toStdString();
    for (const auto& [file, title] : documentsLinked) {
        EXPECT_TRUE(
            Shown(u"Konverteringen av bilagan \"%1\" till PDF-format misslyckades. Kontorsprogrammet kunde inte läsa dokumentet "_s.arg(
                Named(title))))
            << title.toStdString() << ": " << shown.join(u'\n').toStdString();
        EXPECT_EQ(documents.Read(file), noise);
    }
}

} // namespace

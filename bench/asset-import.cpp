// The import of 500 assets from the fixed-asset register into the example closing, with the first layout of the appendices that it
// creates, against reading the same file and laying out those appendices once. Placing the assets must not lay out or lock the pages
// again for each asset, or the import grows with the square of the assets.
#include "Ratio.h"

#include "blocks/engine/BlkData2.h"
#include "blocks/forms/assets/AssetsForms.h"
#include "blocks/forms/specification/SpecificationForms.h"
#include "closing/store/fixtures/ExampleClosing.h"
#include "exchange/assets/ImportAnl.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int assets = 500;

QString Asset(int number)
{
    const bool bought = number % 5 == 0, car = number % 5 == 1;
    const int price = 10'000 + number * 13;
    return QStringLiteral(
               "<TILLGÅNG TILLGÅNGSNUMMER=\"%1\" BENÄMNING=\"Maskin %1\" AVSKRIVNINGSTYP=\"Maskiner/inventarier\" "
               "ANSKAFFNINGSDATUM=\"%2\" ANSKAFFNINGSPRIS=\"%3.00\" LIVSLÄNGDMÅNADER=\"60\" VERIFIKATIONSNUMMER=\"C%1\" "
               "TILLGÅNGSTATUS=\"AKTIV\" IBAVSKRIVNINGSUNDERLAG=\"%3\" ÅRETSAVSKRIVNINGSUNDERLAG=\"0\" IBVÄRDEMINSKNING=\"%4.00\" "
               "ÅRETSAVSKRIVNING=\"%5.00\" RESTVÄRDE=\"%6.00\"><KONTO TYP=\"Tillgångskonto\" KONTONUMMER=\"%7\"/>"
               "<KONTO TYP=\"Värdeminskningskonto\" KONTONUMMER=\"%8\"/><KONTO TYP=\"Avskrivningskonto\" KONTONUMMER=\"%9\"/>"
               "</TILLGÅNG>\n")
        .arg(number)
        .arg(bought ? QStringLiteral("2025-%1-01").arg(number % 12 + 1, 2, 10, QChar(u'0')) : QStringLiteral("2022-01-01"))
        .arg(price)
        .arg(bought ? 0 : price * 3 / 5)
        .arg(price / 5)
        .arg(bought ? price * 4 / 5 : price / 5)
        .arg(car ? 1240 : 1220)
        .arg(car ? 1249 : 1229)
        .arg(car ? 7834 : 7832);
}

QString RegisterFile()
{
    static const QTemporaryDir folder;
    QFile file(folder.filePath(QStringLiteral("Tillgångar.zra")));
    if (file.open(QIODevice::NewOnly)) {
        QString text = QStringLiteral("<ROOT><RETURTYP>TILLGÅNGSDATA</RETURTYP><FÖRETAG TILLGÅNGSVÄRDETILLOCHMED=\"2025-12-31\">"
                                      "<RÄKENSKAPSÅR ÅRETSSTART=\"2025-01-01\" ÅRETSSLUT=\"2025-12-31\">\n");
        for (int number = 1; number <= assets; ++number)
            text += Asset(number);
        file.write((text + QStringLiteral("</RÄKENSKAPSÅR></FÖRETAG></ROOT>\n")).toUtf8());
    }
    return file.fileName();
}

ExampleClosing& Closing()
{
    static ExampleClosing* closing = [] {
        RegisterSpecificationForms();
        RegisterAssetsForms();
        return new ExampleClosing;
    }();
    return *closing;
}

// The appendices of the import, each laid out anew.
int LayOutImportedAppendices(ExampleClosing& closing)
{
    int pages = 0;
    for (CBlkData2* block : closing.appendixTree.ListBlocks())
        if (block->IsFlaggedForRemoval()) {
            CBlkDescr pagesOnScreen(Medium::Screen);
            pagesOnScreen.Load(block->GetLayoutRequest(Medium::Screen), block);
            pages += pagesOnScreen.GetPageCount();
        }
    return pages;
}

void ImportAndLayOut(benchmark::State& state)
{
    ExampleClosing& closing = Closing();
    const QString path = RegisterFile();
    for (auto _ : state) {
        CImportAnl import(closing);
        import.chooseAppendices = [](CImportAnl&) { return true; };
        import.Import(path);
        // The first layout, as when the appendices are opened.
        if (LayOutImportedAppendices(closing) == 0)
            return state.SkipWithError("Nothing was imported");
    }
} // namespace

void ReadAndLayOut(benchmark::State& state)
{
    ExampleClosing& closing = Closing();
    const QString path = RegisterFile();
    const FiscalYear& year = closing.books.closing.ThisYear();
    for (auto _ : state) {
        CXMLReader reader;
        if (!reader.Init(path))
            return state.SkipWithError("The file was not read");
        int read = 0;
        for (XmlNode node = reader.GetFirstAsset(year); node; node = CXMLReader::GetNextAsset(node))
            read += CImportValues(node).assetNumber.isEmpty() ? 0 : 1;
        benchmark::DoNotOptimize(read);
        LayOutImportedAppendices(closing);
    }
}

const Ratio ratio("asset-import", 2, ImportAndLayOut, ReadAndLayOut);

} // namespace

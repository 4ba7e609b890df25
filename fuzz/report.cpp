// The report language: an annual report's template and its data file, read by the report's controller, and the data file saved
// again by the report language's saver.

#include "support/Fuzz.h"

#include "Util/Platform/Folders.h"
#include "Util/Platform/SafeFile.h"
#include "report/annual/fixtures/TestReport.h"

std::vector<QByteArray> Seeds()
{
    std::vector<QByteArray> seeds = ShippedTemplates(u"ardok*.mal");
    // Each template also as a data file, with all its rubrics, alternatives, tables and texts: the hand-made one below has few.
    for (size_t n = 0, templates = seeds.size(); n < templates; ++n) {
        QByteArray data = seeds[n];
        seeds.push_back(data.replace("\\MALLFIL", "\\DATAFIL \"17\" \"Vallkor 2025\""));
    }
    seeds.push_back(R"(\FORMATVERSION "7" \DATAFIL "17" "Vallkor 2025")"
                    "\r\n\\K2VALLKOR\r\n\\SIDFOT\r\nFot\\TEXTSLUT\r\n"
                    R"(\RUB1 "Noter" "Två\nrader^^Two" \TYPSNITT "Arial" \STORLEK "12" \FET "Ja" \DOCID "S1000" \STATUS "1")"
                    "\r\n"
                    R"(\ALT* "Egen" \K2ALT \VERSIONALT "3")"
                    "\r\n\\BRÖDTEXT\r\n Rad ett^^Line\\TEXTSLUT\r\n"
                    R"(\RUB2 "Kassa" "" \NOTDEF "12, 2000000001")"
                    "\r\n"
                    R"(\ALT "Tabell" \K2ALT)"
                    "\r\n\\TABELL \\INGENLINJE\r\n\\KOLUMN \\TEXT \"\"\r\n\\KOLUMN \\BELOPPSUMMA \"I@NyRadår^^Now\"\r\n"
                    R"(\RAD \ELEMENTNAMN "R" \KURSIV "Ja" \KOPPLINGSREF "k" "a\b" "1000" \TAL2)"
                    "\r\n"
                    R"(\FÄLTDEF "Ort" "Mora")"
                    "\r\n");
    return seeds;
}

// The saver's round trip: a data file that reads is saved, read back and saved again, and both savings must be the same bytes. A
// document without a rubric or a field is no report, and the reader refuses it as one that was cut after its head.
void SaveTwice(CReportCtrl& ctrl)
{
    const QString first = InputFolder() + "first.bin", second = InputFolder() + "second.bin";
    if (!ctrl.WriteData(first))
        abort();
    const bool empty = ctrl.GetDataDoc()->GetRubricCount() == 0 && ctrl.GetDataDoc()->fieldTable.Fields().isEmpty();
    ctrl.DeleteData();
    if (empty)
        return;
    if (!ctrl.ReadData(first) || !ctrl.WriteData(second) || ReadWholeFile(first) != ReadWholeFile(second))
        abort();
}

void Read(const QByteArray& bytes)
{
    TestReport& report = Lasting<TestReport>();
    report.ctrl.DeleteData();
    if (report.ctrl.ReadData(WriteInput(u"input.bin", bytes)))
        SaveTwice(report.ctrl);
    report.ctrl.DeleteData();
    report.ctrl.LoadTemplate(WriteInput(u"input.mal", bytes));
}

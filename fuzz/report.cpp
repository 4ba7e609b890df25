// The report language: an annual report's template and its data file, read by the report's controller.

#include "support/Fuzz.h"

#include "Util/Platform/Folders.h"
#include "report/annual/fixtures/TestReport.h"

std::vector<QByteArray> Seeds()
{
    std::vector<QByteArray> seeds = ShippedTemplates(u"ardok*.mal");
    seeds.push_back(R"(\FORMATVERSION "7" \DATAFIL "17" "Vallkor 2025")"
                    "\r\n\\K2VALLKOR\r\n\\SIDFOT\r\nFot\\TEXTSLUT\r\n"
                    R"(\RUB1 "Noter" "Två\nrader^^Two" \TYPSNITT "Arial" \STORLEK "12" \FET "Ja" \DOCID "S1000" \STATUS "1")"
                    "\r\n" R"(\ALT* "Egen" \K2ALT \VERSIONALT "3")" "\r\n\\BRÖDTEXT\r\n Rad ett^^Line\\TEXTSLUT\r\n"
                    R"(\RUB2 "Kassa" "" \NOTDEF "12, 2000000001")" "\r\n" R"(\ALT "Tabell" \K2ALT)"
                    "\r\n\\TABELL \\INGENLINJE\r\n\\KOLUMN \\TEXT \"\"\r\n\\KOLUMN \\BELOPPSUMMA \"I@NyRadår^^Now\"\r\n"
                    R"(\RAD \ELEMENTNAMN "R" \KURSIV "Ja" \KOPPLINGSREF "k" "a\b" "1000" \TAL2)" "\r\n"
                    R"(\FÄLTDEF "Ort" "Mora")" "\r\n");
    return seeds;
}

void Read(const QByteArray& bytes)
{
    TestReport& report = Lasting<TestReport>();
    report.ctrl.DeleteData();
    report.ctrl.ReadData(WriteInput(u"input.bin", bytes));
    report.ctrl.DeleteData();
    report.ctrl.LoadTemplate(WriteInput(u"input.mal", bytes));
}

// 200 pages of 60 lines, from layout to PDF file, against cairo alone writing the same texts.

#include "Ratio.h"

#include "Util/PUtil/print/job/PrintHandler.h"

#include <QFile>
#include <QTemporaryDir>
#include <cairo-pdf.h>

namespace {

// Times two ways of making the same pages: a print job that draws them through a print data object
// and saves them, and direct cairo calls. Both take their strings from one function inside the
// timed loop, so the cost of building them falls on both arms.
constexpr int pageCount = 200, linesPerPage = 60, fontPoints = 9;

struct Line {
    QString text, amount;
};

Line LineOf(int page, int line)
{
    return {QString("%1 Förändring av årets lager, rad %2").arg(1000 + page).arg(line), QString("%1\u00A0%2,50").arg(page).arg(100 + line)};
}

class Ledger : public CPrintData {
public:
    bool Print(int) override
    {
        SetFont("Arial", fontPoints);
        for (int page = 0; page < pageCount; ++page) {
            for (int line = 0; line < linesPerPage; ++line) {
                const auto [text, amount] = LineOf(page, line);
                PrintTextAt(0, text);
                PrintTextRight(100, amount, NewLine::Yes);
            }
            // Also runs after the last page, and the page count checked in `LayOutAndSave` must
            // still be exact.
            NewPage();
        }
        return true;
    }
};

void LayOutAndSave(benchmark::State& state)
{
    const QTemporaryDir folder;
    for (auto _ : state) {
        CPrintHandler job;
        job.AddOwnedPrintData(std::make_unique<Ledger>());
        // A wrong page count ends the run before saving, so differing work is never timed as
        // equal.
        if (!job.Print() || job.GetPageCount() != pageCount || !job.SaveAsPdf(folder.filePath("ledger.pdf")))
            return state.SkipWithError("The pages were not written");
    }
}

void WriteWithBareCairo(benchmark::State& state)
{
    const QTemporaryDir folder;
    for (auto _ : state) {
        cairo_surface_t* surface = cairo_pdf_surface_create(QFile::encodeName(folder.filePath("bare.pdf")).constData(), 595, 842);
        cairo_t* context = cairo_create(surface);
        cairo_select_font_face(context, "Liberation Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(context, fontPoints);
        const auto show = [&](int x, int line, const QString& text) {
            // Baselines run from 80 to 717.2 points, within the page height of 842.
            cairo_move_to(context, x, 80 + line * 10.8);
            cairo_show_text(context, text.toUtf8().constData());
        };
        for (int page = 0; page < pageCount; ++page) {
            for (int line = 0; line < linesPerPage; ++line) {
                const auto [text, amount] = LineOf(page, line);
                show(71, line, text);
                show(480, line, amount);
            }
            cairo_show_page(context);
        }
        // The surface is finished when its last reference goes, so the file's completion is timed
        // too.
        cairo_destroy(context);
        cairo_surface_destroy(surface);
    }
}

const Ratio ratio("pdf", 3, LayOutAndSave, WriteWithBareCairo);

} // namespace

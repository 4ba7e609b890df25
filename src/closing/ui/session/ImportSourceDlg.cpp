/*
 * Builds one question in two variants, picked by the template id, and ends with the number of the
 * source chosen. The caller sets the public fields before DoModal, since OnInitDialog reads them
 * once to decide whether the second button can be used.
 */
#include "closing/ui/session/ImportSourceDlg.h"

#include "Util/PUtil/controls/Layout.h"
#include "Util/PUtil/controls/PPictureCtrl.h"

namespace {
enum Control { QuestionIcon = 9001, Question = 9002, FileButton = 1000 };
} // namespace

// Any id other than accountingTemplate gives the register's question.
CImportAnlComVilkenDlg::CImportAnlComVilkenDlg(int templateId, QWidget* parent)
    : CPDialog2(parent), accountingVariant(templateId == accountingTemplate)
{}

void CImportAnlComVilkenDlg::Build()
{
    using namespace ui;
    SetTemplate(accountingVariant ? accountingTemplate : registerTemplate, u"Kelvo Vallkor");
    const QStringView question = accountingVariant
                                     ? u"Hur ska importen ske? Från en SIE-fil eller direkt ifrån Kelvo Torvik/Pallas?"
                                     : u"Hur ska importen ske? Från en exporterad fil eller direkt ifrån\nKelvo Vedivezodovadu?";
    SetLayout(Column{Row{Picture(u"QUESTION").Id(QuestionIcon), Stretch(Paragraph(question).Id(Question))},
                     Buttons{Default(FileButton, accountingVariant ? u"SIE-fil ..." : u"Exporterad fil", [this] { EndDialog(FromFile); }),
                             Button(SecondSource, accountingVariant ? u"Kelvo Torvik/Pallas ..." : u"Kelvo Vedivezodovadu",
                                    [this] { EndDialog(SecondSource); }),
                             Cancel(), Help()}});
}

void CImportAnlComVilkenDlg::OnInitDialog()
{
    // For the balances a closing set to SieFiles, the default, has no program to fetch from; the
    // register's question ignores accountingProgram.
    EnableItem(SecondSource, !secondSourceUnavailable && (!accountingVariant || accountingProgram != AccountingProgram::SieFiles));
}

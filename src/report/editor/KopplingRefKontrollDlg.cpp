/*
 * Turns the XML of a link-reference export into a printed check list and shows it in the print
 * preview. Opening the dialog leads straight to ShowPreview, which gives a print job this same
 * object both as header provider and as print data. The job then calls back into PrintPageHeader
 * for the page top and Print for the body. Print reads XmlFileName or XmlText, so the caller must
 * have filled one of them before the dialog opens.
 */
#include "report/editor/KopplingRefKontrollDlg.h"

#include "Util/PUtil/files/PXMLReader.h"
#include "Util/PUtil/lists/PList.h"
#include "Util/PUtil/preview/PreviewDlg.h"
#include "Util/PUtil/print/job/PrintHandler.h"
#include "Util/PUtil/values/Num.h"
#include "Util/Platform/Prompt.h"
#include "Util/Platform/SafeFile.h"
#include "closing/model/PageHeader.h"

namespace {

// The room asked for before a note starts, so that its name and column titles are not parted from
// its first rows by a page break.
constexpr int headingLines = 5;
// Columns in per cent of the width.
constexpr int nameRight = 48, referenceColumn = 50, currentRight = 85, previousRight = 100;
// The rules end where the amounts end, so they span 73 to 85 and 88 to 100 and leave a gap between
// the two years.
constexpr int currentRuleLeft = 73, previousRuleLeft = 88;

// A missing attribute reads as an empty string, just like one that is present but empty.
QString Attribute(const pugi::xml_node& node, const char* name)
{
    return QString::fromUtf8(node.attribute(name).value());
}

} // namespace

QString PrintedLinkAmount(const QString& exported)
{
    if (exported.isEmpty())
        return {};
    const CNum0 amount = CNum0::FromText(exported);
    // Tested before IsEmpty, so that text that cannot be read as a number shows up as "#" and does
    // not pass for a blank amount.
    if (amount.IsInvalid())
        return QStringLiteral("#");
    return amount.IsEmpty() ? QString() : amount.ToText(NumberMode::Grouped);
}

CKopplingRefKontrollDlg::CKopplingRefKontrollDlg(const CBaseBokfData& closing, QWidget* parent) : CBaseDialog(parent), closing(closing) {}

void CKopplingRefKontrollDlg::Build()
{
    using namespace ui;
    SetTemplate(218, u"Kontroll notkopplingsreferenser");
    SetLayout(ui::Row{Stretch(ui::List(RowList).MinSize(60, 12)), ui::Column{Ok(u"OK", IdOk), Cancel(), Spring()}});
}

void CKopplingRefKontrollDlg::OnInitDialog()
{
    ShowPreview();
}

void CKopplingRefKontrollDlg::ShowPreview()
{
    auto job = std::make_unique<CPrintHandler>(PlayMode::Preview);
    job->AddHeaderProvider(*this);
    job->AddPrintData(*this, 1);
    PreviewEveryPage(std::move(job));
}

void CKopplingRefKontrollDlg::PrintPageHeader(int, int page)
{
    ::PrintPageHeader(*this, closing, QStringLiteral("Kontroll av kopplingsreferenser"), page);
    LineFeed(100);
    PrintHorizontalLine(0, 100);
}

bool CKopplingRefKontrollDlg::Print(int)
{
    QString text = XmlText;
    if (!XmlFileName.isEmpty()) {
        // A file name takes precedence over XmlText. Its bytes are read as Latin-1, one character
        // per byte; a file that cannot be read makes Print return false.
        const std::optional<QByteArray> bytes = ReadWholeFile(XmlFileName);
        if (!bytes)
            return false;
        text = QString::fromLatin1(*bytes);
    }
    CPXMLReader reader;
    if (!reader.Load(text) || !reader.SelectNode(QStringLiteral("/Export"))) {
        PMessageBoxWarning(u"Felaktig Kelvo Vallkors fil");
        return true;
    }
    const pugi::xml_node references = reader.GetCurrentNode().child("ArsRedovisningKopplingsRefNot");
    if (!references)
        return true;
    PrintHeading2(QStringLiteral("Enhet: %1").arg(Attribute(references, "Enhet")));
    for (const pugi::xml_node note : references.children()) {
        if (note.type() != pugi::node_element)
            continue;
        const auto rows = note.children();
        // One row with a reference is enough to print the whole note. A note without children is
        // skipped too, since none_of is true for an empty range.
        if (std::ranges::none_of(rows, [](const pugi::xml_node& row) { return !Attribute(row, "KopplingsRef").isEmpty(); }))
            continue;
        EnsureLinesFit(headingLines);
        LineFeed(100);
        PrintHeading1(Attribute(note, "Namn"), 0);
        SetHeading3Font();
        PrintTextAt(0, QStringLiteral("Beskrivning"));
        PrintTextAt(referenceColumn, QStringLiteral("Referens"));
        PrintTextRight(currentRight, QStringLiteral("Akt År"));
        PrintTextRight(previousRight, QStringLiteral("Fg År"), NewLine::Yes);
        SetStandardFont();
        for (const pugi::xml_node row : rows) {
            if (row.type() != pugi::node_element)
                continue;
            const bool sum = Attribute(row, "IsSumma") == u"1";
            if (sum)
                SetStandardFont(StandardFont::Bold);
            if (Attribute(row, "IsDelSumma") == u"1") {
                PrintHorizontalLine(currentRuleLeft, currentRight);
                PrintHorizontalLine(previousRuleLeft, previousRight);
            }
            // Cut at 48, so that a long row name cannot run into the reference at 50.
            PrintTextAt(0, FitText(Attribute(row, "RadNamn"), 0, nameRight));
            PrintTextAt(referenceColumn, Attribute(row, "KopplingsRef"));
            PrintTextRight(currentRight, PrintedLinkAmount(Attribute(row, "Saldo")));
            PrintTextRight(previousRight, PrintedLinkAmount(Attribute(row, "SaldoFG")), NewLine::Yes);
            if (sum)
                SetStandardFont();
        }
    }
    return true;
}

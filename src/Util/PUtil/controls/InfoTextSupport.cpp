/*
 * Fills labels with explanatory texts found by key in one source text, and shows or hides them.
 * The key and the hidden state live on each label as dynamic properties. LayoutInfoTexts looks up
 * the section, expands its fields and records whether the section hides the label; ShowInfoTexts
 * relies on that record, so a layout should come first.
 */
#include "Util/PUtil/controls/InfoTextSupport.h"

#include "Util/PUtil/controls/PDialog2.h"
#include "Util/PUtil/values/StringTable.h"

#include <QRegularExpression>

namespace {

constexpr char keyProperty[] = "infoKey";
constexpr char hiddenProperty[] = "infoHidden";

bool HidesControl(QStringView section)
{
    return section == u"<hide>" || section == u"<hide+adjheight>";
}

// The search goes through all levels of children, and the window test leaves out dialogs that are
// children but open as windows of their own.
QList<CPDialog2*> WithPages(CPDialog2& dialog)
{
    QList<CPDialog2*> dialogs{&dialog};
    for (CPDialog2* page : dialog.findChildren<CPDialog2*>())
        if (page->window() == dialog.window())
            dialogs << page;
    return dialogs;
}

void LayoutInfoCtrl(CPDialog2& dialog, QWidget& label, QStringView source)
{
    const std::optional<QString> section = FindInfoSection(source, InfoKeyOf(label));
    if (!section) {
        // A key without a section shows up as "[key]" in the label, and the hidden state stays as
        // it was.
        label.setProperty("text", QString("[%1]").arg(InfoKeyOf(label)));
        return;
    }
    const int id = CtrlIdOf(label);
    const bool hide = HidesControl(*section);
    if (!hide)
        dialog.SetItemText(id, ExpandInfoFields(dialog, *section));
    // Visibility is touched only when the section's wish changes, so a new layout does not bring
    // back texts that ShowInfoTexts has closed. A label not laid out before counts as not hidden.
    if (hide != label.property(hiddenProperty).toBool())
        dialog.ShowItem(id, !hide);
    label.setProperty(hiddenProperty, hide);
}

} // namespace

const QString& InfoTextSource()
{
    return GetTextResource("infotexts.txt");
}

std::optional<QString> FindInfoSection(QStringView source, QStringView key)
{
    // Layouts give every text the room it needs, which is all that the options asked for.
    static const QRegularExpression ending("(\\r?\\n<(adjheight|adjinf|adjarea|noresize)>)?[\\r\\n]*\\z");
    // The first "[key]" anywhere in the source counts as the heading, and the rest of its line is
    // skipped. As the next '[' ends the section, a text cannot contain one.
    const qsizetype heading = source.indexOf(u'[' + key.toString() + u']');
    if (heading < 0)
        return std::nullopt;
    const qsizetype lineEnd = source.indexOf(u'\n', heading);
    const QStringView rest = lineEnd < 0 ? QStringView() : source.sliced(lineEnd + 1);
    const qsizetype next = rest.indexOf(u'[');
    return (next < 0 ? rest : rest.first(next)).toString().remove(ending);
}

QString ExpandInfoFields(const CPDialog2& dialog, QStringView text)
{
    static const QRegularExpression field("#([^#\\s]+)#");
    QString expanded;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch& match : field.globalMatch(text.toString())) {
        const QString name = match.captured(1);
        const QString answer = dialog.FilterInfoText(name);
        expanded += text.sliced(copied, match.capturedStart() - copied);
        // An answer equal to the name means that the dialog does not know the field, which then
        // stays with its marks: "Pay #sum# now" becomes "Pay 100 now" for the answer "100", but is
        // unchanged for "sum". Answers are not searched for further fields.
        expanded += answer == name ? match.captured() : answer;
        copied = match.capturedEnd();
    }
    return expanded += text.sliced(copied);
}

void SetInfoKey(QWidget& label, QStringView key)
{
    label.setProperty(keyProperty, key.toString());
}

QString InfoKeyOf(const QWidget& label)
{
    return label.property(keyProperty).toString();
}

QList<int> CollectInfoCtrls(const CPDialog2& dialog)
{
    QList<int> ids;
    // Texts hidden by their section are left out, or ShowInfoTexts would reveal them.
    for (const QWidget* control : CtrlsOf(dialog))
        if (!InfoKeyOf(*control).isEmpty() && !control->property(hiddenProperty).toBool())
            ids << CtrlIdOf(*control);
    return ids;
}

void LayoutInfoTexts(CPDialog2& dialog, QStringView source)
{
    // Each page is passed on as the dialog, so ids and fields are resolved in the page that holds
    // the label.
    for (CPDialog2* page : WithPages(dialog))
        for (QWidget* control : CtrlsOf(*page))
            if (!InfoKeyOf(*control).isEmpty())
                LayoutInfoCtrl(*page, *control, source);
    dialog.RecalcScrollSize();
}

void ShowInfoTexts(CPDialog2& dialog, bool show)
{
    for (CPDialog2* page : WithPages(dialog)) {
        const QList<int> ids = CollectInfoCtrls(*page);
        // A page without info texts to show keeps its area as it is.
        if (!ids.isEmpty())
            page->SetAreaOpen(InfoAreaId, show ? AreaState::Open : AreaState::Closed);
        page->ShowDlgItems(ids, show);
    }
    dialog.RecalcScrollSize();
}

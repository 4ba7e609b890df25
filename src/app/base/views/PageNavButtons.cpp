#include "app/base/views/PageNavButtons.h"

#include "Util/PUtil/controls/PButton.h"
#include "app/base/CommandIds.h"

#include <QHBoxLayout>

namespace {

constexpr int buttonWidth = 104;

QString WithName(const QString& caption, const QString& name)
{
    return name.isEmpty() ? caption : caption + " (" + name + u')';
}

CPButton* NewButton(int id, QLayout& row)
{
    auto* button = static_cast<CPButton*>(&ui::Button(id, {}).Get());
    button->setFocusPolicy(Qt::TabFocus);
    // The pair lies outside every page, where Enter never reaches it: a page's Enter button keeps its look while the keyboard
    // passes over the pair, also when that page gives way to another meanwhile.
    button->NeverDefault();
    button->setMinimumWidth(buttonWidth);
    row.addWidget(button);
    return button;
}

} // namespace

CPageNavButtons::CPageNavButtons(QWidget* parent) : QWidget(parent)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins({});
    previous = NewButton(Cmd::PreviousPage, *row);
    next = NewButton(Cmd::NextPage, *row);
    SetPageNames({}, {});
}

void CPageNavButtons::SetPageNames(const QString& previousName, const QString& nextName)
{
    previous->SetCaption(WithName("< Föregående\nVisa föregående sida", previousName));
    next->SetCaption(WithName("Nästa >\nVisa nästa sida", nextName));
}

void CPageNavButtons::Enable(bool hasPrevious, bool hasNext)
{
    previous->setEnabled(hasPrevious);
    next->setEnabled(hasNext);
}

void CPageNavButtons::FixTabOrder(QWidget& anchor)
{
    setTabOrder(&anchor, previous);
    setTabOrder(previous, next);
}

/*
 * Looks up a view's commands in its own table first and the frame's second, and finds the child
 * window that the view stands in.
 */
#include "app/base/views/AppView.h"

#include "app/base/FrameServices.h"
#include "app/base/views/PMDIChildWnd.h"

CAppView::CAppView(QWidget* parent) : QWidget(parent) {}

const CommandTable* CAppView::FindCommandTable(int id) const
{
    return commands.Contains(id) ? &commands : nullptr;
}

bool CAppView::OnCommand(int id)
{
    const CommandTable* table = FindCommandTable(id);
    return (table ? *table : Frame().commands).Run(id);
}

CPMDIChildWnd* CAppView::GetParentFrame() const
{
    return FindAncestorOfClass<CPMDIChildWnd>(*this);
}

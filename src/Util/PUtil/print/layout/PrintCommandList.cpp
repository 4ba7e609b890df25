/*
 * Splits off the tail of a page's command list, and plays the list between a save and a restore of
 * the canvas.
 */
#include "Util/PUtil/print/layout/PrintCommandList.h"

CPrintCommandList::Commands CPrintCommandList::TakeFrom(std::size_t index)
{
    const auto first = commands.begin() + static_cast<std::ptrdiff_t>(std::min(index, commands.size()));
    Commands taken(std::make_move_iterator(first), std::make_move_iterator(commands.end()));
    // The moved-from pointers are null, and PlayAll would dereference them.
    commands.erase(first, commands.end());
    return taken;
}

void CPrintCommandList::PlayAll(CCanvas& canvas, PlayMode mode) const
{
    canvas.Save();
    for (const auto& command : commands)
        command->Play(canvas, mode);
    canvas.Restore();
}

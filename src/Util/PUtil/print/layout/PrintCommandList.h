#pragma once

// The commands of one page in the order they are played, and the page's settings.

#include "Util/PUtil/print/layout/PrintCommand.h"

#include <memory>

class CPrintCommandList {
public:
    using Commands = std::vector<std::unique_ptr<CPrintCommand>>;

    // As in Add<CPCRect>(rect, lines).
    template <class Command, class... Arguments>
    Command& Add(Arguments&&... arguments)
    {
        return static_cast<Command&>(Add(std::make_unique<Command>(std::forward<Arguments>(arguments)...)));
    }
    CPrintCommand& Add(std::unique_ptr<CPrintCommand> command) { return *commands.emplace_back(std::move(command)); }

    const Commands& GetCommands() const { return commands; }
    // Removes the commands from `index` on, and hands them over.
    Commands TakeFrom(std::size_t index);
    void PlayAll(CCanvas& canvas, PlayMode mode) const;
    // Frees the commands; the settings and the geometry stay.
    void ReleaseCommands() { Commands().swap(commands); }

    PageSettings settings;
    PageGeometry geometry;
    int bodyTop = 0; // where the body starts, below the header, once the page is started

private:
    Commands commands;
};

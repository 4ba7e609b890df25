/*
 * Keeps commands by id and works out their state anew at each question by calling the stored
 * conditions, so no state has to be kept up to date.
 */
#include "app/base/CommandTable.h"

void CommandTable::Add(int id, std::function<void()> run, std::function<bool()> enabled, std::function<bool()> checked)
{
    commands[id] = {std::move(run), std::move(enabled), std::move(checked)};
}

std::vector<int> CommandTable::GetConditionalIds() const
{
    std::vector<int> ids;
    for (const auto& [id, command] : commands)
        if (command.enabled)
            ids.push_back(id);
    return ids;
}

CommandState CommandTable::GetState(int id) const
{
    const auto found = commands.find(id);
    if (found == commands.end())
        return {};
    const Command& command = found->second;
    return {.enabled = command.run && (!command.enabled || command.enabled()),
            .checkable = command.checked != nullptr,
            .checked = command.checked && command.checked()};
}

bool CommandTable::Run(int id) const
{
    if (!GetState(id).enabled)
        return false;
    // Run from a copy, since a command that destroys the table would otherwise destroy the
    // function while it is running.
    const std::function<void()> run = commands.at(id).run;
    run();
    return true;
}

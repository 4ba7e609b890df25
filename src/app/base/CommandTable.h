// Commands by id. The frame has one table for the whole program, and each view and page one for the commands that only it knows.
#pragma once

#include <any>
#include <functional>
#include <map>
#include <vector>

struct Command {
    std::function<void()> run{};
    std::function<bool()> enabled{}; ///< Without one, always.
    std::function<bool()> checked{}; ///< Without one, the command has no check mark.
};

struct CommandState {
    bool enabled = false;
    bool checkable = false;
    bool checked = false;
};

class CommandTable {
public:
    /// Replaces a command of the same id.
    void Add(int id, std::function<void()> run, std::function<bool()> enabled = {}, std::function<bool()> checked = {});
    bool Contains(int id) const { return commands.contains(id); }
    /// The commands that have a condition for being enabled.
    std::vector<int> GetConditionalIds() const;
    /// An unknown command is disabled.
    CommandState GetState(int id) const;
    /// False when the command is unknown or disabled. The command may destroy the table.
    bool Run(int id) const;

    /// A request is a command with an argument, which may also carry an answer back. It lets one folder use another's dialog without
    /// linking it: the two share only the id and the argument's type.
    template <class Argument>
    void AddRequest(int id, std::function<bool(Argument&)> serve)
    {
        requests[id] = std::move(serve);
    }
    bool Serves(int id) const { return requests.contains(id); }
    /// False when nobody serves the request. Throws std::bad_any_cast for an argument of the wrong type.
    template <class Argument>
    bool Request(int id, Argument& argument) const
    {
        const auto found = requests.find(id);
        return found != requests.end() && std::any_cast<std::function<bool(Argument&)>>(found->second)(argument);
    }

private:
    std::map<int, Command> commands;
    std::map<int, std::any> requests;
};

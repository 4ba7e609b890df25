// The front pages, "Min sida", and the commands of the program that do not touch the closing: the settings, help and support, About
// and the calculator. The main frame calls the Register functions once at start.
#pragma once

class CBokBaseApp;
class FrameServices;
class HelpSystem;

/// The front pages of the "Start" and "Vallkor" groups, and "Min sida" with its view.
void RegisterProgramPages(FrameServices& frame);
/// The program settings write through `settings`; help, the handbook and support are answered by `help`.
void RegisterProgramCommands(FrameServices& frame, CBokBaseApp& settings, HelpSystem& help);

/// The program settings dialog, and after OK the storing and applying of what it changed. Answers whether it ended with OK.
bool RunProgramSettings(FrameServices& frame, CBokBaseApp& settings, int startField = 0);
/// Starts the support program, which only the program's own folder may hold.
void StartSupportProgram();
/// The handbook beside the program, if there is one, else the help pages.
void OpenHandbook(HelpSystem& help);

/// The commands of the help menu and the frame's help keys.
namespace HelpCmd {
enum Id {
    Finder = 57667,
    ContextHelp = 57669,
    Help = 57670,
    DefaultHelp = 57671,
    About = 57664,
    SupportProgram = 40821,
    BureauProduct = 33023
};
} // namespace HelpCmd

// What the words of the command line ask of a start: a test run in a folder of its own, a run for the bureau product, a standalone
// run, or a registration that ends at once. Reading them touches nothing but the start file of the bureau product.
#pragma once

#include <QStringList>

class CKHAppData;

struct StartPlan {
    enum class Outcome {
        Run,
        /// The user has been told why.
        Refused,
    };

    Outcome outcome = Outcome::Run;
    /// The closing or file that the rest of the command line names; empty for none.
    QString openPath{};
    /// The command line without the start switch, as the second-instance check reads it.
    QString commandLine{};
};

/// The words, joined by single blanks, as the program's other parts read the command line.
QString JoinCommandLine(const QStringList& arguments);
/// "/RegServer", "-Register", "/Unregister", "-Embedding" and their kin, in any letter case.
bool IsRegistrationSwitch(const QString& word);
/// A start for registering or for another program's automation: there is nothing to register here, so a registering start ends
/// without a window.
bool IsRegistrationStart(const QStringList& arguments);
/// Another program's start: "-Automation" or "-Embedding", in any letter case. The program then serves it without a window.
bool IsAutomationStart(const QStringList& arguments);

/// Reads the arguments (without the program's own name) into the start data, which decides the start mode.
///   "-sim <folder>": a test run against the folder, as the bureau product would start it, without its start file.
///   "-k ...": the bureau product's start switch, with its start file.
///   anything else: standalone, and the words name a closing to open.
StartPlan ReadStartArguments(const QStringList& arguments, CKHAppData& startData);

/// Whether the command line names a closing or file to open, so that a further instance starts without asking.
bool HasOpenArgument(const QString& commandLine);

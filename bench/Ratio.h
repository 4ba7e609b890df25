#pragma once

// A benchmark is a ratio: the time of some work of the program's to the time of a plain yardstick in the same run, so that the figure
// holds on any machine. Each file under bench/ declares one or more:
//
//     const Ratio ratio("pdf", 3, LayOutAndWrite, WriteWithBareCairo);
//
// Both are Google Benchmark functions. They run with a private home folder, a fixed clock and no display, and take turns with each
// other (support/Main.cpp says how the figure comes from their times). Work so long that a repetition takes a minute or more may take
// fewer counted rounds than the usual nine:
//
//     const Ratio growth("print-growth", 1.5, PrintEverything, PrintHundredSmallClosings, 3);
//
// Work that must start a process of its own, such as starting the program, declares a child and runs it:
//
//     const ChildProcess child("empty-window", ShowEmptyWindowAndQuit);
//     ... RunChildProcess("empty-window") ...

#include <benchmark/benchmark.h>

#include <QByteArray>

#include <limits>

class Ratio {
public:
    using Function = void (*)(benchmark::State&);

    static constexpr int usualCountedRounds = 9;
    // The limit of a ratio that is only a reference for another, such as what Qt alone takes for the work's screen: its line ends
    // in "-", and it fails only when it cannot be measured.
    static constexpr double noLimit = std::numeric_limits<double>::infinity();

    Ratio(const char* name, double limit, Function work, Function yardstick, int countedRounds = usualCountedRounds);
};

/// A function that runs in place of the benchmarks when the benchmark program is started again for it, with a fresh private home
/// folder and no application object yet. Its result is the exit code of that process.
class ChildProcess {
public:
    using Function = int (*)(int& argc, char** argv);

    ChildProcess(const char* name, Function run);
};

/// Starts the benchmark program again for the child, waits for it and answers its standard output. Empty when it failed.
QByteArray RunChildProcess(const char* name);

/// Records the process's peak memory as the counter "peak MB". When it is over the limit, ExceedsMemory is called with the text.
void CheckPeakMemory(benchmark::State& state, long mostKilobytes, const char* failure);
/// For work that runs in processes of its own: the peak that its line prints in place of this process's, the most of those reported
/// while the ratio is measured.
void ReportPeakMemory(long peakKilobytes);
/// Marks the ratio being measured as over its memory limit. It is still measured, and then printed with the text and the peak, and the
/// benchmark program fails.
void ExceedsMemory(const char* failure, long peakKilobytes);

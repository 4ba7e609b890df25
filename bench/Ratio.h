#pragma once

// A benchmark is a ratio: the time of some work of the program's to the time of a plain yardstick in the same run, so that the figure
// holds on any machine. Each file under bench/ declares one or more:
//
//     const Ratio ratio("pdf", 3, LayOutAndWrite, WriteWithBareCairo);
//
// Both are Google Benchmark functions. They run with a private home folder, a fixed clock and no display.

#include <benchmark/benchmark.h>

class Ratio {
public:
    using Function = void (*)(benchmark::State&);

    Ratio(const char* name, double limit, Function work, Function yardstick);
};

// Runs the ratios of one benchmark program and prints "<name> <ratio> <limit>" for each. The times go to the standard error.
// Fails when a ratio is over its limit or could not be measured.

#include "Ratio.h"

#include "Util/Platform/Clock.h"
#include "support/Application.h"
#include "support/TestRun.h"

#include <QProcess>

#include <iostream>
#include <sys/resource.h>

namespace {

constexpr int repetitions = 5;
constexpr double secondsPerRepetition = 0.2;

struct Limit {
    std::string name;
    double ratio;
};

constexpr std::string_view childSwitch = "--child";
constexpr int childTimeoutMs = 60'000;

std::map<std::string, ChildProcess::Function>& Children()
{
    static std::map<std::string, ChildProcess::Function> children;
    return children;
}

std::string& ProgramPath()
{
    static std::string path;
    return path;
}

std::vector<Limit>& Limits()
{
    static std::vector<Limit> limits;
    return limits;
}

// Keeps the best time of each benchmark, which is the one least disturbed by whatever else the machine does.
class BestTimes : public benchmark::ConsoleReporter {
public:
    BestTimes() : ConsoleReporter(OO_None) { SetOutputStream(&std::cerr); }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || !(run.GetAdjustedRealTime() > 0))
                continue;
            double& time = times.try_emplace(run.run_name.function_name, run.GetAdjustedRealTime()).first->second;
            time = std::min(time, run.GetAdjustedRealTime());
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::map<std::string, double> times;
};

void Register(const std::string& name, Ratio::Function function)
{
    benchmark::RegisterBenchmark(name.c_str(), function)
        ->Unit(benchmark::kMillisecond)
        ->UseRealTime()
        ->MinTime(secondsPerRepetition)
        ->Repetitions(repetitions);
}

} // namespace

Ratio::Ratio(const char* name, double limit, Function work, Function yardstick)
{
    Limits().push_back({name, limit});
    Register(name, work);
    Register(name + std::string("/yardstick"), yardstick);
}

ChildProcess::ChildProcess(const char* name, Function run)
{
    Children()[name] = run;
}

void CheckPeakMemory(benchmark::State& state, long mostKilobytes, const char* failure)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak MB"] = static_cast<double>(usage.ru_maxrss / 1000);
    if (usage.ru_maxrss > mostKilobytes)
        state.SkipWithError(failure);
}

QByteArray RunChildProcess(const char* name)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QString::fromStdString(ProgramPath()), {QString::fromUtf8(childSwitch.data(), childSwitch.size()), name});
    if (!child.waitForFinished(childTimeoutMs) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    return child.readAllStandardOutput();
}

int main(int argc, char** argv)
{
    ProgramPath() = argv[0];
    PrepareTestProcess();
    if (argc == 3 && argv[1] == childSwitch) {
        const auto child = Children().find(argv[2]);
        return child == Children().end() ? 2 : child->second(argc, argv);
    }
    const auto application = MakeApplication(argc, argv);
    Clock::Fix(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    benchmark::Initialize(&argc, argv);
    BestTimes reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    bool passed = true;
    for (const auto& [name, limit] : Limits()) {
        const double work = reporter.times[name], yardstick = reporter.times[name + "/yardstick"];
        const double ratio = work > 0 && yardstick > 0 ? work / yardstick : std::numeric_limits<double>::infinity();
        std::cout << name << ' ' << QByteArray::number(ratio, 'f', 2).constData() << ' ' << limit << '\n';
        passed = passed && ratio <= limit;
    }
    return passed ? 0 : 1;
}

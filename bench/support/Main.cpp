// Runs the ratios of one benchmark program and prints "<name> <ratio> <limit> <peak> MB" for each, "-" for a ratio without a limit,
// the peak being the most memory that the process has held by the end of that ratio, or that a process of the ratio's work held,
// where the work reports it. The times go to the standard error.
// Fails when a ratio is over its limit or could not be measured, or when its work needed more memory than it may: such a ratio's line
// goes on with what was exceeded, as "print 1.85 2.5 The print run took too much memory: 481 MB", so that the time is still seen.
//
// The two arms of a ratio take turns: a round runs a repetition of each, the work first in one round and the yardstick first in the
// next, so that both arms are measured under the same load. Each round gives the ratio of its two times, and the figure is the
// median of those. A burst of load that falls on one arm spoils one round's ratio and moves the median not at all; load that lasts
// across a round slows both of its arms alike and cancels in its ratio. The first round only warms up and finds how many iterations
// fill a repetition; the counted rounds run that many. The process, and the processes that it starts, stay on the processor that it
// began on, so that moving to a processor that is slower at the moment does not fall between the two arms of a round. And it keeps
// the memory that it frees: otherwise the allocator hands the top of its heap back to the system after a large piece of work, and
// the next repetition of that work pays the page faults to take it again, which a smaller arm, whose memory the heap keeps, does not.

#include "Ratio.h"

#include "Util/Platform/Clock.h"
#include "support/Application.h"
#include "support/TestRun.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <malloc.h>
#include <sched.h>
#include <sys/resource.h>

namespace {

constexpr double secondsPerRepetition = 0.2;

struct RatioArms {
    std::string name;
    double limit;
    Ratio::Function work, yardstick;
    int countedRounds;
    Ratio::Timing timing;
};

struct Measured {
    double ratio;
    // What the arms exceeded, or empty.
    std::string failure;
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

std::vector<RatioArms>& Ratios()
{
    static std::vector<RatioArms> ratios;
    return ratios;
}

// The peak of the processes that the work of the ratio being measured started, where it reports one, in kilobytes.
long& ReportedPeak()
{
    static long peak = 0;
    return peak;
}

// The first memory limit that an arm of the ratio being measured has exceeded.
std::string& MemoryFailure()
{
    static std::string failure;
    return failure;
}

// Prints each repetition to the standard error, and keeps its time and iterations. A repetition that failed has no time.
class Repetitions : public benchmark::ConsoleReporter {
public:
    Repetitions() : ConsoleReporter(OO_None) { SetOutputStream(&std::cerr); }

    bool ReportContext(const Context& context) override
    {
        return std::exchange(contextReported, true) || ConsoleReporter::ReportContext(context);
    }

    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration)
                continue;
            const double time = run.GetAdjustedRealTime();
            last[run.run_name.function_name] = {run.error_occurred || !(time > 0) ? 0 : time, run.iterations};
        }
        ConsoleReporter::ReportRuns(runs);
    }

    struct Repetition {
        double time = 0;
        benchmark::IterationCount iterations = 0;
    };
    std::map<std::string, Repetition> last;

private:
    bool contextReported = false;
};

// The processors that the process was started with, before it kept to one.
cpu_set_t& StartingProcessors()
{
    static cpu_set_t set;
    return set;
}

void StayOnThisProcessor()
{
    if (sched_getaffinity(0, sizeof StartingProcessors(), &StartingProcessors()) != 0)
        CPU_ZERO(&StartingProcessors());
    const int processor = sched_getcpu();
    cpu_set_t set;
    CPU_ZERO(&set);
    if (processor >= 0)
        CPU_SET(processor, &set);
    if (processor < 0 || sched_setaffinity(0, sizeof set, &set) != 0)
        std::cerr << "The benchmarks may move between processors\n";
}

// Setting the trimming stops the allocator from raising by itself the size above which a block is mapped from the system on its own,
// and unmapped when freed, so that size is set too: to the most that the allocator would raise it to.
void KeepFreedMemory()
{
    constexpr int mostHeapBlock = 32 * 1024 * 1024;
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    mallopt(M_MMAP_THRESHOLD, mostHeapBlock);
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Runs one repetition of an arm: as many iterations as fill the time the first time, and as many as that found afterwards.
Repetitions::Repetition RunArm(Repetitions& reporter, const std::string& name, Ratio::Function function,
                               benchmark::IterationCount iterations, Ratio::Timing timing)
{
    benchmark::internal::Benchmark* benchmark = benchmark::RegisterBenchmark(name.c_str(), function);
    benchmark->Unit(benchmark::kMillisecond)->Repetitions(1);
    if (timing == Ratio::Timing::Manual)
        benchmark->UseManualTime();
    else
        benchmark->UseRealTime();
    if (iterations > 0)
        benchmark->Iterations(iterations);
    else
        benchmark->MinTime(secondsPerRepetition);
    reporter.last.erase(name);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::ClearRegisteredBenchmarks();
    return reporter.last[name];
}

// The median of the rounds' ratios, or infinity when an arm failed or did not run, with the memory limit that an arm exceeded.
Measured Measure(Repetitions& reporter, const RatioArms& ratio)
{
    MemoryFailure().clear();
    ReportedPeak() = 0;
    const std::string workName = ratio.name, yardstickName = ratio.name + "/yardstick";
    benchmark::IterationCount workIterations = 0, yardstickIterations = 0;
    std::vector<double> ratios;
    for (int round = 0; round <= ratio.countedRounds; ++round) {
        Repetitions::Repetition work, yardstick;
        if (round % 2 == 0) {
            work = RunArm(reporter, workName, ratio.work, workIterations, ratio.timing);
            yardstick = RunArm(reporter, yardstickName, ratio.yardstick, yardstickIterations, ratio.timing);
        } else {
            yardstick = RunArm(reporter, yardstickName, ratio.yardstick, yardstickIterations, ratio.timing);
            work = RunArm(reporter, workName, ratio.work, workIterations, ratio.timing);
        }
        if (!(work.time > 0) || !(yardstick.time > 0))
            return {std::numeric_limits<double>::infinity(), MemoryFailure()};
        if (round == 0) {
            workIterations = work.iterations;
            yardstickIterations = yardstick.iterations;
        } else {
            ratios.push_back(work.time / yardstick.time);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    std::cerr << ratio.name << ": the rounds' ratios run from " << QByteArray::number(ratios.front(), 'f', 2).constData() << " to "
              << QByteArray::number(ratios.back(), 'f', 2).constData() << "\n";
    return {Median(ratios), MemoryFailure()};
}

} // namespace

Ratio::Ratio(const char* name, double limit, Function work, Function yardstick, int countedRounds, Timing timing)
{
    Ratios().push_back({name, limit, work, yardstick, std::max(countedRounds, 1), timing});
}

ChildProcess::ChildProcess(const char* name, Function run)
{
    Children()[name] = run;
}

void CheckPeakMemory(benchmark::State& state, long mostKilobytes, const char* failure)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak MB"] = std::floor(double(usage.ru_maxrss) / 1000); // whole megabytes
    if (usage.ru_maxrss > mostKilobytes)
        ExceedsMemory(failure, usage.ru_maxrss);
}

void ExceedsMemory(const char* failure, long peakKilobytes)
{
    if (MemoryFailure().empty())
        MemoryFailure() = std::string(failure) + ": " + std::to_string(peakKilobytes / 1000) + " MB";
}

long ReportedPeakMemory()
{
    return ReportedPeak();
}

void ReportPeakMemory(long peakKilobytes)
{
    ReportedPeak() = std::max(ReportedPeak(), peakKilobytes);
}

void WithStartingProcessors(const std::function<void()>& start)
{
    cpu_set_t kept;
    const bool moved = CPU_COUNT(&StartingProcessors()) > 0 && sched_getaffinity(0, sizeof kept, &kept) == 0 &&
                       sched_setaffinity(0, sizeof StartingProcessors(), &StartingProcessors()) == 0;
    start();
    if (moved)
        sched_setaffinity(0, sizeof kept, &kept);
}

QByteArray RunChildProcess(const char* name, std::chrono::milliseconds patience, ChildProcessors processors)
{
    // A child ends with _Exit, past the removal of its home and its other temporary folders: they are made in one of the parent's,
    // which goes when the child has ended, so that a run of the bench leaves nothing behind.
    const QTemporaryDir temporaries;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("TMPDIR"), temporaries.path());
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    if (processors == ChildProcessors::Started && CPU_COUNT(&StartingProcessors()) > 0)
        child.setChildProcessModifier([] { sched_setaffinity(0, sizeof StartingProcessors(), &StartingProcessors()); });
    child.start(QString::fromStdString(ProgramPath()), {QString::fromUtf8(childSwitch.data(), childSwitch.size()), name});
    if (!child.waitForFinished(int(patience.count())) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0)
        return {};
    return child.readAllStandardOutput();
}

bool RunTimedChild(benchmark::State& state, const char* name, const char* failure, ChildProcessors processors)
{
    const QList<QByteArray> fields = RunChildProcess(name, std::chrono::minutes(1), processors).trimmed().split(' ');
    bool timed = false, measured = false;
    const double seconds = fields.size() == 2 ? fields[0].toDouble(&timed) : 0;
    const long peak = fields.size() == 2 ? fields[1].toLong(&measured) : 0;
    if (!timed || !measured || !(seconds > 0)) {
        state.SkipWithError(failure);
        return false;
    }
    state.SetIterationTime(seconds);
    ReportPeakMemory(peak);
    return true;
}

void PrintTimedChildResult(double seconds)
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::cout << QByteArray::number(seconds, 'f', 6).constData() << ' ' << usage.ru_maxrss << std::endl;
}

std::chrono::seconds ChildPatience()
{
    bool given = false;
    const int seconds = qEnvironmentVariableIntValue("VALLKOR_BENCH_CHILD_SECONDS", &given);
    return std::chrono::seconds(given && seconds > 0 ? seconds : 50);
}

bool RunTimedProgram(benchmark::State& state, const QString& program, const QStringList& arguments, const char* failure)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    const auto begun = std::chrono::steady_clock::now();
    process.start(program, arguments);
    if (!process.waitForFinished(childTimeoutMs) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        state.SkipWithError(failure);
        return false;
    }
    state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - begun).count());
    return true;
}

int main(int argc, char** argv)
{
    ProgramPath() = argv[0];
    // A child is made fresh as the tests are, but keeps the screen that its parent chose for it.
    const QByteArray screen = qgetenv("QT_QPA_PLATFORM");
    PrepareTestProcess();
    if (argc == 3 && argv[1] == childSwitch) {
        if (screen.startsWith("offscreen:") || screen == "xcb")
            qputenv("QT_QPA_PLATFORM", screen);
        const auto child = Children().find(argv[2]);
        return child == Children().end() ? 2 : child->second(argc, argv);
    }
    StayOnThisProcessor();
    KeepFreedMemory();
    // The benchmarks' closings live as long as the process and are never destroyed; their folders, some hundred megabytes each, lie
    // in one of the run's own, which goes when the run ends.
    QTemporaryDir temporaries;
    if (temporaries.isValid())
        qputenv("TMPDIR", QFile::encodeName(temporaries.path()));
    const auto application = MakeApplication(argc, argv);
    Clock::Fix(QDateTime(QDate(2026, 3, 16), QTime(10, 0)));
    benchmark::Initialize(&argc, argv);
    Repetitions reporter;

    bool passed = true;
    // VALLKOR_BENCH_ONLY="name other" measures those ratios alone.
    const QList<QByteArray> only = qgetenv("VALLKOR_BENCH_ONLY").split(' ');
    for (const RatioArms& ratio : Ratios()) {
        if (qEnvironmentVariableIsSet("VALLKOR_BENCH_ONLY") && !only.contains(QByteArray::fromStdString(ratio.name)))
            continue;
        const Measured measured = Measure(reporter, ratio);
        std::cout << ratio.name << ' ' << QByteArray::number(measured.ratio, 'f', 2).constData() << ' ';
        if (ratio.limit == Ratio::noLimit)
            std::cout << '-';
        else
            std::cout << ratio.limit;
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        const long peak = ReportedPeak() > 0 ? ReportedPeak() : usage.ru_maxrss;
        std::cout << ' ' << peak / 1000 << " MB" << (measured.failure.empty() ? "" : " " + measured.failure) << std::endl;
        passed = passed && std::isfinite(measured.ratio) && measured.ratio <= ratio.limit && measured.failure.empty();
    }
    return passed ? 0 : 1;
}

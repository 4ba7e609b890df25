/*
 * Splits one test over several processes of the running test program and gathers what they report.
 * The parent gives each child its index and the count in an environment variable, which the child
 * reads back to learn its share. Report lines carry a mark, by which the parent picks them out of
 * the child's other output.
 */
#include "files/AttackRun.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTextStream>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

const QString reportMark = QStringLiteral("[attack] ");

} // namespace

int AttackThoroughness()
{
    // Only the exact value "full" gives 1; unset or anything else gives 0.
    const char* const mode = std::getenv("VALLKOR_ATTACK");
    return mode && std::strcmp(mode, "full") == 0 ? 1 : 0;
}

void AttackReport(const QString& line)
{
    // Qt::endl also flushes, so a parent reading through a pipe gets the line at once.
    QTextStream(stdout) << reportMark << line << Qt::endl;
}

AttackPart PartOfAttack()
{
    const QStringList given = qEnvironmentVariable("VALLKOR_ATTACK_PART").split(u'/');
    bool indexRead = false, countRead = false;
    const int index = given.value(0).toInt(&indexRead), count = given.value(1).toInt(&countRead);
    // The index counts from 0: "1/4" is accepted, while "4/4", "2" and an unset variable give the
    // default AttackPart.
    if (given.size() != 2 || !indexRead || !countRead || count < 1 || index < 0 || index >= count)
        return {};
    return {index, count};
}

PartsRun RunAttackInParts(const QString& test, int count)
{
    // A QProcess can be neither copied nor moved, so the vector holds pointers.
    std::vector<std::unique_ptr<QProcess>> parts;
    for (int index = 0; index < count; ++index) {
        auto& part = parts.emplace_back(std::make_unique<QProcess>());
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("VALLKOR_ATTACK_PART"), QStringLiteral("%1/%2").arg(index).arg(count));
        part->setProcessEnvironment(environment);
        part->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        part->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + test});
    }
    PartsRun run;
    std::vector<QByteArray> pending(parts.size());
    const auto take = [&](size_t index, bool all) {
        pending[index] += parts[index]->readAllStandardOutput();
        qsizetype end = 0;
        // Output arrives in arbitrary pieces: after "[attack] a\n[att" one line is taken and
        // "[att" waits for the rest. With all set, a last line without a newline is taken too.
        while ((end = pending[index].indexOf('\n')) >= 0 || (all && !pending[index].isEmpty())) {
            const QString line = QString::fromUtf8(end >= 0 ? pending[index].first(end) : pending[index]).trimmed();
            pending[index].remove(0, end >= 0 ? end + 1 : pending[index].size());
            if (!line.startsWith(reportMark))
                continue;
            run.lines.append(line.mid(reportMark.size()));
            QTextStream(stdout) << reportMark << QStringLiteral("(%1/%2) ").arg(index + 1).arg(count) << run.lines.last() << Qt::endl;
        }
    };
    for (bool running = true; running;) {
        running = false;
        for (size_t index = 0; index < parts.size(); ++index) {
            if (parts[index]->state() == QProcess::NotRunning)
                continue;
            running = true;
            // Waits at most 200 ms for one part before turning to the next, so a silent part does
            // not hold up the others' lines.
            parts[index]->waitForReadyRead(200);
            take(index, false);
        }
    }
    for (size_t index = 0; index < parts.size(); ++index) {
        take(index, true);
        // A part that never started still has exit code 0 and a normal exit status, so its error
        // is checked as well.
        if (parts[index]->error() == QProcess::FailedToStart || parts[index]->exitStatus() != QProcess::NormalExit ||
            parts[index]->exitCode() != 0) {
            run.passed = false;
            AttackReport(QStringLiteral("part %1 of %2 failed: %3").arg(index + 1).arg(count).arg(parts[index]->exitCode()));
        }
    }
    return run;
}

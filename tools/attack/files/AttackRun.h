#pragma once

// How thoroughly the attack runs, in how many processes, and where it tells what it did.

#include <QString>
#include <QStringList>

// 0 samples a few places of each file (the CTest run), 1 takes every place: VALLKOR_ATTACK=full.
int AttackThoroughness();
// A line of the run's account, on the standard output.
void AttackReport(const QString& line);

// The share of a run's damages that this process takes: those whose number leaves `index` divided by `count`. A run in parts gives
// each of its processes VALLKOR_ATTACK_PART "index/count"; without it a process takes all.
struct AttackPart {
    int index = 0;
    int count = 1;
    bool IsWhole() const { return count == 1; }
    bool Takes(qsizetype number) const { return number % count == index; }
};
AttackPart PartOfAttack();

// Runs `count` copies of this program at once, each on its part of one test, and passes their lines of account on as they come, each
// marked with its part. Answers those lines without the mark, and whether every part passed.
struct PartsRun {
    QStringList lines;
    bool passed = true;
};
PartsRun RunAttackInParts(const QString& test, int count);

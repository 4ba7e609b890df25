#pragma once

// How thoroughly the attack runs, and where it tells what it did.

#include <QString>

// 0 samples a few places of each file (the CTest run), 1 takes every place: VALLKOR_ATTACK=full.
int AttackThoroughness();
// A line of the run's account, on the standard output.
void AttackReport(const QString& line);

#pragma once

// The one source of "now" and "today". Nothing else asks the system for the date.

#include <QDateTime>

#include <optional>

namespace Clock {

// Local time.
QDateTime Now();
QDate Today();

// Milliseconds since the system started. Runs on while the clock is fixed.
qint64 TickCount();

// Makes the clock stand still at a moment; no moment gives the system's clock back.
void Fix(const std::optional<QDateTime>& moment);

} // namespace Clock

/*
 * Gives the system's date and time unless a fixed moment is held, which then answers for both
 * until Fix is called with none.
 */
#include "Util/Platform/Clock.h"

#include <chrono>

namespace Clock {

namespace {
std::optional<QDateTime> fixedMoment;
}

QDateTime Now()
{
    return fixedMoment ? *fixedMoment : QDateTime::currentDateTime();
}

QDate Today()
{
    return Now().date();
}

qint64 TickCount()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void Fix(const std::optional<QDateTime>& moment)
{
    fixedMoment = moment;
}

} // namespace Clock

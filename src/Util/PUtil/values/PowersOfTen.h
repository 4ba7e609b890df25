// The scale factors between a number's millionths and its decimals, up to whole thousands.
#pragma once

#include <QtGlobal>

inline constexpr qint64 powersOfTen[] = {1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

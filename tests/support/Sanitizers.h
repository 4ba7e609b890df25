#pragma once

// Under the address sanitizer every step takes several times as long and freed memory is held back, so the limits that tests set
// on time and memory for the ordinary builds are widened there, or the memory not measured.

#ifdef __SANITIZE_ADDRESS__
inline constexpr bool underSanitizer = true;
#else
inline constexpr bool underSanitizer = false;
#endif

// A limit in milliseconds, as this build is to be held to it.
constexpr long long TimeLimitMs(long long ordinary)
{
    return underSanitizer ? ordinary * 10 : ordinary;
}

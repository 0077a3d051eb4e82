// Sizes and times as the user reads them.
#pragma once

#include <cstdint>
#include <string>

namespace tarnel {

// "1.500 KB"
std::u16string format_size(std::int64_t bytes);
// "1.500 KB/s"
std::u16string format_speed(std::int64_t bytes_per_second);
// The largest unit that is not 0 and the next smaller one; the infinity sign below a second.
std::u16string format_time(std::int64_t milliseconds);

// 0 when the total is.
std::int64_t percentage(std::int64_t done, std::int64_t total);

}  // namespace tarnel

// How long a download will still take, by a slowly moving average of its speed.
#pragma once

#include <cstdint>

namespace tarnel {

class time_estimate {
 public:
  // Takes in the momentary speed, in bytes a second, and returns the milliseconds left: 0 when
  // nothing can be said.
  std::int64_t update(int speed, std::int64_t bytes_left) {
    if (speed == 0) return 0;
    download_avgspeed_ = (speed + download_avgspeed_ * (SAMPLES - 1)) / SAMPLES;
    return download_avgspeed_ == 0 ? 0 : bytes_left / download_avgspeed_ * 1000;
  }

 private:
  static constexpr std::int64_t SAMPLES = 200;

  std::int64_t download_avgspeed_ = 0;
};

}  // namespace tarnel

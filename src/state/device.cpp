#include "state/device.h"

namespace tarnel {
namespace {

// The configuration manager's results and status bits.
constexpr std::uint32_t NO_SUCH_DEVNODE = 13;
constexpr std::uint32_t NO_SUCH_VALUE = 37;
constexpr std::uint32_t NODE_STARTED = 0x8;
constexpr std::uint32_t NODE_HAS_PROBLEM = 0x400;
constexpr std::uint32_t NODE_PRIVATE_PROBLEM = 0x8000;

}  // namespace

device_status device_status_index(const device& device) {
  if (device.cm_ret == NO_SUCH_DEVNODE || device.cm_ret == NO_SUCH_VALUE) return DEVICE_NOT_PRESENT;
  if (device.cm_status & NODE_HAS_PROBLEM) {
    return device.cm_problem == PROBLEM_DISABLED ? DEVICE_DISABLED : DEVICE_HAS_PROBLEM;
  }
  if (device.cm_status & NODE_PRIVATE_PROBLEM) return DEVICE_DRIVER_PROBLEM;
  return device.cm_status & NODE_STARTED ? DEVICE_RUNNING : DEVICE_STOPPED;
}

}  // namespace tarnel

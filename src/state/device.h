// A present device and its installed driver. Both records are stored in snapshots as they are;
// their texts lie in the state's text store, where offset 0 is the empty text.
#pragma once

#include <cstdint>

#include "core/text_heap.h"
#include "platform/environment.h"
#include "state/version.h"

namespace tarnel {

constexpr std::int32_t NO_DRIVER = -1;
constexpr std::uint32_t PROBLEM_DISABLED = 22;

// SetupAPI's SP_DEVINFO_DATA as a 32-bit process has it.
struct device_info {
  std::uint32_t size = 28;
  guid_bytes setup_class{};
  std::uint32_t instance = 0;
  std::uint32_t reserved = 0;
};

struct device {
  std::int32_t driver_index = NO_DRIVER;
  text_offset devicedesc = 0;
  text_offset hwids = 0;      // a list of texts, ended by an empty one
  text_offset compatids = 0;  // likewise
  text_offset driverkey = 0;
  text_offset mfg = 0;
  text_offset friendlyname = 0;
  std::uint32_t capabilities = 0;
  std::uint32_t configflags = 0;
  text_offset instanceid = 0;
  std::uint32_t cm_status = 0;
  std::uint32_t cm_problem = 0;
  std::uint32_t cm_ret = 0;
  device_info devinfo{};
};
static_assert(sizeof(device) == 80);

// The first eight members are named as the values of the driver's registry key.
struct driver {
  text_offset DriverDesc = 0;
  text_offset ProviderName = 0;
  text_offset DriverDate = 0;
  text_offset DriverVersion = 0;
  text_offset MatchingDeviceId = 0;
  text_offset InfPath = 0;
  text_offset InfSection = 0;
  text_offset InfSectionExt = 0;
  text_offset catalog = 0;  // the catalog's OS attribute, as narrow text
  tarnel::version version{};
  std::uint32_t catflags = 0;
  std::int32_t feature = 0;
  std::int32_t rank = 0;
};
static_assert(sizeof(driver) == 76);

// In the order of the texts STR_STATUS_NOTPRESENT to STR_STATUS_STOPPED.
enum device_status : int {
  DEVICE_NOT_PRESENT,
  DEVICE_DISABLED,
  DEVICE_HAS_PROBLEM,
  DEVICE_DRIVER_PROBLEM,
  DEVICE_RUNNING,
  DEVICE_STOPPED,
};

device_status device_status_index(const device& device);

}  // namespace tarnel

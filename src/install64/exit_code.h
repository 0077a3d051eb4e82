// How the companion, and the "-install" command too, report an installation.
#pragma once

#include <cstdint>

namespace tarnel {

// The low 31 bits: this, or the system's error code.
constexpr std::uint32_t DRIVER_INSTALLED = 1;
constexpr std::uint32_t EXIT_RESTART_BIT = 0x80000000;

constexpr bool means_installed(std::uint32_t code) {
  return (code & ~EXIT_RESTART_BIT) == DRIVER_INSTALLED;
}

// The code to report for a system error: its own, unless that would be read as success.
constexpr std::uint32_t failure_code(std::uint32_t error) {
  constexpr std::uint32_t INSTALL_FAILURE = 1603;  // Windows' ERROR_INSTALL_FAILURE
  return means_installed(error) ? INSTALL_FAILURE : error;
}

}  // namespace tarnel

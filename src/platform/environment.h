// What the system says about itself: environment variables, the computer's name, error texts.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tarnel {

// Empty when the variable is not set.
std::u16string environment_variable(std::u16string_view name);

// Replaces each %name% that is set; the others stay as they are.
std::u16string expand_env(std::u16string_view text);

std::u16string computer_name();

// What this process can address, and the machine's memory, in bytes.
struct memory_sizes {
  std::uint64_t address_space;
  std::uint64_t physical;
};
memory_sizes system_memory();

// The system's text for one of its error codes, in the user's language and without a line end.
std::u16string system_message(std::uint32_t code);

using guid_bytes = std::array<std::uint8_t, 16>;

// The name of a device setup class, such as "Network adapters"; empty when it has none here.
std::u16string class_description(const guid_bytes& setup_class);

}  // namespace tarnel

// The snapshot file: a whole state, so that drivers can be matched for another machine.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "state/state.h"

namespace tarnel {

// Writes nothing with FLAG_NOSNAPSHOT.
void state_save(const state& machine, std::u16string_view path);

// Replaces the state and applies the emulation options; a file that is refused changes nothing.
bool state_load(state& machine, std::u16string_view path);

// The state in a snapshot's unpacked payload, when every size, index and offset in it holds.
std::optional<state> state_from_payload(std::string_view payload);

}  // namespace tarnel

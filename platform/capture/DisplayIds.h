#pragma once
// The display id of each display of the list (DisplayList.h), from its RandR monitor alone, so
// that every process on the X display (app, saver, engine) numbers the displays alike.
#include <cstdint>
#include <string>
#include <vector>

namespace platform::DisplayIds {

// The bit that marks an id made from a monitor's name. X resource ids, RandR output ids among
// them, use the low 29 bits only, so no output id has it.
constexpr std::uint32_t kNamedBit = 0x40000000u;

struct Monitor {
    std::string name;
    std::vector<std::uint32_t> outputs;  // first first
};

// The ids of `monitors`, in their order.
//
// A monitor takes the id of its first output, so a plain layout of one monitor per output keeps the
// output ids that snapshot files are named by. A monitor without outputs, or whose first output is
// also the first of another monitor, takes an id made from its name: kNamedBit and a 29-bit hash
// of the name's bytes. That happens when one output is split into several monitors: the X server
// leaves an output to one monitor only, so the others list none. Made from the name, the id is the
// same in every process and in every session that names the monitor alike, whatever the list's
// order (which moves with the primary monitor), and it is never 0. An atom's number would do for
// one session only: it depends on when the server first saw the name, and each new id would leave
// a stale snapshot file behind. Two names of one hash (a rare accident) are told apart by giving
// the later name in byte order the next free value.
std::vector<std::uint32_t> assign(const std::vector<Monitor>& monitors);

}  // namespace platform::DisplayIds

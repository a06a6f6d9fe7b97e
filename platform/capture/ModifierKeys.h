#pragma once
// Modifier keys held, as a set of flags.
namespace platform::ModifierKeys {

constexpr unsigned kShift = 1u << 0;
constexpr unsigned kControl = 1u << 1;
constexpr unsigned kAlt = 1u << 2;
constexpr unsigned kSuper = 1u << 3;

}  // namespace platform::ModifierKeys

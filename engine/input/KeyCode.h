#pragma once

// The keys the game reads. Letters and digits follow the key's label (the
// layout's keycode), so "U" is the key marked U on any keyboard.

#include <cstdint>

namespace engine {

enum class KeyCode : uint8_t {
    None,
    A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
    UpArrow, DownArrow, LeftArrow, RightArrow,
    Space, Return, Escape, Tab, Backspace,
    LeftShift, RightShift, LeftControl, RightControl, LeftAlt, RightAlt,
    Count  // not a key: the number of entries
};

constexpr int KeyCodeCount = static_cast<int>(KeyCode::Count);

} // namespace engine

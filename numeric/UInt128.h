#pragma once
// The 128-bit unsigned integer that GCC and Clang give on every 64-bit
// processor: the exact products and quotients of 64-bit significands. A
// language extension, named once here so that -Wpedantic stays quiet.

namespace jorvane::numeric {

__extension__ typedef unsigned __int128 UInt128;

}  // namespace jorvane::numeric

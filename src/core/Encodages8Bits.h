#pragma once

#include <array>

// The 8-bit encodings the program's CSV files may use besides ISO Latin 1 and UTF-8.
namespace Encodages8Bits {

// The characters of bytes 0x80 to 0xFF, below them ASCII.
extern const std::array<char16_t, 128> kMacRoman;
// The five bytes Windows leaves undefined keep their C1 code.
extern const std::array<char16_t, 128> kWindows1252;

} // namespace Encodages8Bits

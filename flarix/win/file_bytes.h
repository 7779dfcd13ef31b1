// Reading a whole file into memory, refusing files larger than a limit.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace flarix {

// False when the file cannot be opened or read, or holds more than maxBytes.
bool ReadFileBytes(const std::string& path, size_t maxBytes, std::vector<uint8_t>& bytes);

} // namespace flarix

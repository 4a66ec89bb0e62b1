#pragma once
// Writes a whole file so that a failure never leaves a damaged file under the name nor destroys
// the one that stood there: the bytes go to a new file beside it, which then replaces it in one step.
#include <cstdint>
#include <vector>

namespace dxwin {

// The name is used exactly as given. True when the file under that name now holds the bytes;
// false when nothing was changed there (and nothing is left beside it).
bool write_file_replacing(const char* name, const std::vector<std::uint8_t>& bytes);

}  // namespace dxwin

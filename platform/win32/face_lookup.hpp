#pragma once
// Whether a face is installed, asked of the system's font enumeration: the font mapper itself
// would quietly give another face for a name it does not know.
#include <windows.h>

#include <string>

namespace dxwin {

// True when a face of this name (as GDI compares names: without regard to case) is installed
// with the character set; DEFAULT_CHARSET accepts any character set.
bool face_installed(const std::string& face_name, BYTE charset);

}  // namespace dxwin

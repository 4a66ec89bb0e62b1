#pragma once
// The tool's one way of telling the user something: a formatted "Message" box with an OK button.

// Formats at most 1023 bytes in the manner of _vsnprintf and shows them with no owner window.
// Texts that are not meant as formats go in as a "%s" value.
[[gnu::format(ms_printf, 1, 2)]] void message_printf(const char* format, ...);

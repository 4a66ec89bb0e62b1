// Holds a file open the way a picture viewer does, sharing it for reading and writing, until it is
// ended: a second Windows program beside the tool.
//   file_holder.exe FILE READY_FILE
// READY_FILE is made once the file is open; the exit code is 1 when the file does not open.
#include <windows.h>

#include <cstdio>

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: file_holder.exe FILE READY_FILE\n");
        return 2;
    }
    const HANDLE held = CreateFileA(argv[1], GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (held == INVALID_HANDLE_VALUE) {
        std::fprintf(stderr, "file_holder: %s does not open (error %lu)\n", argv[1], GetLastError());
        return 1;
    }
    const HANDLE ready =
        CreateFileA(argv[2], GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (ready == INVALID_HANDLE_VALUE) return 1;
    CloseHandle(ready);
    for (;;) Sleep(1000);
}

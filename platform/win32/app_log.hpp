#pragma once
// The library's own log, "AppLog.txt" in the directory that is current at the start, emptied
// at each start. A log that cannot be written is no reason to fail: lines are then dropped.
#include <cstdio>
#include <memory>

namespace dxwin {

class app_log {
public:
    app_log();  // creates or empties the file
    void line(const char* text);

private:
    struct closer {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };
    std::unique_ptr<std::FILE, closer> file_;
};

}  // namespace dxwin

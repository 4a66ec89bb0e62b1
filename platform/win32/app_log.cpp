#include "platform/win32/app_log.hpp"

namespace dxwin {

app_log::app_log() : file_(std::fopen("AppLog.txt", "w")) {}

void app_log::line(const char* text)
{
    if (!file_) return;
    std::fputs(text, file_.get());
    std::fputc('\n', file_.get());
    // Each line reaches the file at once, so the log holds what happened even after a crash.
    std::fflush(file_.get());
}

}  // namespace dxwin

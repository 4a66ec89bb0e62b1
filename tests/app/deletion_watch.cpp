#include "tests/app/deletion_watch.hpp"

#include <cstdio>
#include <cstdlib>
#include <new>

namespace deletion_watch {

const void* watched = nullptr;
bool run_returned = false;

}  // namespace deletion_watch

namespace {

void report_if_watched(void* block)
{
    if (block == nullptr || block != deletion_watch::watched) return;
    std::fputs(deletion_watch::run_returned ? "snapshot deleted after the run\n"
                                            : "snapshot deleted during the run\n",
               stderr);
}

}  // namespace

// Replaced as a pair, so every block comes from malloc and goes back through free.
void* operator new(std::size_t size)
{
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    report_if_watched(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    report_if_watched(block);
    std::free(block);
}

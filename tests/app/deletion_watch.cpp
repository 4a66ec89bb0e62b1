#include "tests/app/deletion_watch.hpp"

#include <cstdio>

#include "tests/support/replaced_allocation.hpp"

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

// Told of every block freed from the program's start, so that deletions during exit are seen too.
const bool watching = (replaced_allocation::freeing = report_if_watched, true);

}  // namespace

#pragma once
// Reports on stderr when one watched block is deleted, during exit too: a test program that lists
// deletion_watch.cpp lists tests/support/replaced_allocation.cpp beside it.

namespace deletion_watch {

extern const void* watched;
// Set once the run has returned; the report says which side of it the deletion came.
extern bool run_returned;

}  // namespace deletion_watch

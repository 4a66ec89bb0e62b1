#pragma once
// Reports on stderr when one watched block is deleted: the global operator new and delete of a
// test that links deletion_watch.cpp are replaced, so deletions during exit can be seen.

namespace deletion_watch {

extern const void* watched;
// Set once the run has returned; the report says which side of it the deletion came.
extern bool run_returned;

}  // namespace deletion_watch

#pragma once
// The global allocation functions, replaced in a test program that lists replaced_allocation.cpp
// among its own sources: every block comes from malloc and goes back through free, and the program
// can see or refuse each allocation and see each block go.

namespace replaced_allocation {

// Asked before each allocation; false refuses it with std::bad_alloc. Null: every one is made.
extern bool (*may_allocate)();
// Told of each block before it is freed. Null: nobody is told.
extern void (*freeing)(void* block);

}  // namespace replaced_allocation

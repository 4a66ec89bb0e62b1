#include "tests/support/replaced_allocation.hpp"

#include <cstddef>
#include <cstdlib>
#include <new>

namespace replaced_allocation {

bool (*may_allocate)() = nullptr;
void (*freeing)(void* block) = nullptr;

}  // namespace replaced_allocation

// Replaced as a set, so that every block comes from malloc and goes back through free.
void* operator new(std::size_t size)
{
    if (replaced_allocation::may_allocate != nullptr && !replaced_allocation::may_allocate()) {
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept
{
    if (replaced_allocation::freeing != nullptr && block != nullptr) replaced_allocation::freeing(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    ::operator delete(block);
}

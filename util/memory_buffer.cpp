#include <cstdlib>

#include "util/qvutil.hpp"

namespace qvutil {

memory_buffer::memory_buffer(std::size_t new_size)
{
    reallocate(nullptr, new_size);
}

memory_buffer::~memory_buffer()
{
    if (data != nullptr) std::free(data);
    data = nullptr;
    size = 0;
}

bool memory_buffer::reallocate(void* block, std::size_t new_size)
{
    if (new_size == 0) {
        // The block would be lost once `data` forgets it, so it is released here.
        if (block != nullptr) std::free(block);
        data = nullptr;
        size = 0;
        return false;
    }
    void* resized = std::realloc(block, new_size);
    if (resized == nullptr) throw std::logic_error("メモリが足らん！");
    data = static_cast<char*>(resized);
    size = new_size;
    return true;
}

}  // namespace qvutil

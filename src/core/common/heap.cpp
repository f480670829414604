#include "heap.h"

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <mutex>
#include <vector>
#endif

namespace tavo {

#if defined(__linux__) && defined(__GLIBC__) && defined(MADV_HUGEPAGE)

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
// The largest block glibc agrees to serve from the heap (its mmap threshold's upper limit on
// 64-bit systems); larger requests are prepared in several blocks.
constexpr std::size_t kBlock = std::size_t(32) << 20;

void adviseLargePages(std::uintptr_t begin, std::uintptr_t end) {
    begin = (begin + kLargePage - 1) & ~(kLargePage - 1);
    end &= ~(kLargePage - 1);
    if (end > begin)
        ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_HUGEPAGE);
}

} // namespace

void prepareHeap(std::size_t bytes) {
    // Free memory at the heap's end is kept up to the largest size prepared (and a block more),
    // or the advice below would go with the memory given back.
    static std::mutex mutex;
    static std::size_t largest = 0;
    {
        const std::lock_guard lock(mutex);
        if (largest == 0)
            mallopt(M_MMAP_THRESHOLD, int(kBlock));
        if (bytes > largest) {
            largest = bytes;
            mallopt(M_TRIM_THRESHOLD, int(std::min<std::size_t>(largest + kBlock, INT_MAX)));
        }
    }
    // Blocks taken from the heap's free end and given back at once: the heap grows by their
    // size (address space only), and what follows is carved out of memory advised here.
    std::vector<char*> blocks;
    for (std::size_t left = bytes; left > 0; left -= std::min(left, kBlock - 4096)) {
        char* block = static_cast<char*>(std::malloc(kBlock - 4096));
        if (!block)
            break;
        blocks.push_back(block);
    }
    // Neighbouring blocks are advised as one range, so that no page is left out at their seams.
    std::sort(blocks.begin(), blocks.end());
    std::uintptr_t begin = 0, end = 0;
    for (char* block : blocks) {
        const auto at = reinterpret_cast<std::uintptr_t>(block);
        if (at > end + 4096) {
            adviseLargePages(begin, end);
            begin = at;
        }
        end = at + kBlock - 4096;
    }
    adviseLargePages(begin, end);
    for (char* block : blocks)
        std::free(block);
}

#else

void prepareHeap(std::size_t) {}

#endif

} // namespace tavo

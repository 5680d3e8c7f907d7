#include "platform/sparse/SolverMemory.h"

#include <SuiteSparse_config.h>
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace plat {

namespace {

// A large analysis spends most of its factorisation touching fresh memory:
// the kernel faults in and zeroes every page of the factor, then CHOLMOD
// zeroes it again. So CHOLMOD's large blocks come from a pool of mappings
// of whole 2 MB huge pages (a fault per 2 MB instead of per 4 kB), and a
// freed block is kept for the next factorisation, which then finds its
// pages resident. Smaller blocks go to malloc as before.
constexpr std::size_t kHugePage = std::size_t(2) << 20;
constexpr std::size_t kPooled = kHugePage;

class HugePagePool {
 public:
  void* allocate(std::size_t bytes, bool zeroed) {
    if (bytes > SIZE_MAX - 2 * kHugePage) return nullptr;
    const std::size_t size = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    std::lock_guard lock(mutex_);
    // The smallest kept block that holds the request, unless it is more
    // than twice as large (that one waits for a matrix of its own size).
    // Kept blocks too small for it are of an earlier, smaller matrix and
    // are given back.
    auto fit = kept_.lower_bound(size);
    if (fit != kept_.end() && fit->first / 2 <= size) {
      void* p = fit->second;
      live_.emplace(p, fit->first);
      keptBytes_ -= fit->first;
      kept_.erase(fit);
      if (zeroed) std::memset(p, 0, bytes);
      return p;
    }
    for (auto it = kept_.begin(); it != kept_.end() && it->first < size;) {
      unmap(it->second, it->first);
      keptBytes_ -= it->first;
      it = kept_.erase(it);
    }
    void* p = map(size);
    if (p) live_.emplace(p, size);  // a fresh mapping reads as zeros
    return p;
  }

  // Whether `p` is a block of the pool; if so, it is kept.
  bool release(void* p) {
    std::lock_guard lock(mutex_);
    auto it = live_.find(p);
    if (it == live_.end()) return false;
    kept_.emplace(it->second, p);
    keptBytes_ += it->second;
    live_.erase(it);
    return true;
  }

  // The usable size of a block of the pool, 0 for any other pointer.
  std::size_t capacity(void* p) {
    std::lock_guard lock(mutex_);
    auto it = live_.find(p);
    return it == live_.end() ? 0 : it->second;
  }

  SolverPoolUse use() {
    std::lock_guard lock(mutex_);
    return {mappedBytes_, keptBytes_};
  }

 private:
  // A mapping aligned to a huge page, so that every 2 MB of it can be one.
  void* map(std::size_t size) {
    void* raw = mmap(nullptr, size + kHugePage, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (raw == MAP_FAILED) return nullptr;
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::size_t lead = aligned - start;
    if (lead) munmap(raw, lead);
    munmap(reinterpret_cast<char*>(aligned) + size, kHugePage - lead);
    void* p = reinterpret_cast<void*>(aligned);
    // Only a wish: where the kernel has no huge page to give, small ones do.
    madvise(p, size, MADV_HUGEPAGE);
    mappedBytes_ += size;
    return p;
  }

  void unmap(void* p, std::size_t size) {
    munmap(p, size);
    mappedBytes_ -= size;
  }

  std::mutex mutex_;
  std::unordered_map<void*, std::size_t> live_;
  std::multimap<std::size_t, void*> kept_;
  std::size_t mappedBytes_ = 0, keptBytes_ = 0;
};

// Never destroyed: CHOLMOD objects of static lifetime may be freed after
// the end of main.
HugePagePool& pool() {
  static HugePagePool* p = new HugePagePool;
  return *p;
}

void* solverMalloc(std::size_t bytes) {
  return bytes >= kPooled ? pool().allocate(bytes, false) : std::malloc(bytes);
}

void* solverCalloc(std::size_t count, std::size_t size) {
  std::size_t bytes = 0;
  if (__builtin_mul_overflow(count, size, &bytes)) return nullptr;
  return bytes >= kPooled ? pool().allocate(bytes, true) : std::calloc(count, size);
}

void solverFree(void* p) {
  if (p && !pool().release(p)) std::free(p);
}

void* solverRealloc(void* p, std::size_t bytes) {
  if (!p) return solverMalloc(bytes);
  const std::size_t held = pool().capacity(p);
  if (held == 0 && bytes < kPooled) return std::realloc(p, bytes);
  if (held >= bytes) return p;
  void* q = solverMalloc(bytes);
  if (!q) return nullptr;  // p stays valid, as realloc leaves it
  const std::size_t old = held ? held : malloc_usable_size(p);
  std::memcpy(q, p, old < bytes ? old : bytes);
  solverFree(p);
  return q;
}

}  // namespace

void startSolverMemory() {
  // Blocks of up to 512 MB come from the heap and stay there when freed,
  // instead of each large one being mapped for itself and given back to the
  // system at once: so the arrays of an analysis (the model's equations,
  // the results of every load case) find their pages resident when it runs
  // again, rather than faulting in and zeroing them anew every time.
  constexpr int kKeep = 512 << 20;
  mallopt(M_MMAP_THRESHOLD, kKeep);
  mallopt(M_TRIM_THRESHOLD, kKeep);
  SuiteSparse_config.malloc_func = solverMalloc;
  SuiteSparse_config.calloc_func = solverCalloc;
  SuiteSparse_config.realloc_func = solverRealloc;
  SuiteSparse_config.free_func = solverFree;
}

SolverPoolUse solverPoolUse() {
  return pool().use();
}

}  // namespace plat

// The library's lock. A real mutex on every system: the slim reader/writer
// functions of the binding table may be missing, and their fallbacks would
// neither block nor exclude, so the lock does not go through them.
#pragma once

#include <mutex>

namespace tessaly {

class Cerrojo {
 public:
  void lock() { m_.lock(); }
  void unlock() { m_.unlock(); }
  bool try_lock() { return m_.try_lock(); }

 private:
  std::mutex m_;
};

}  // namespace tessaly

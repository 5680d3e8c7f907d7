#pragma once

// The resident memory of the benchmark process, as the kernel counts it.
#include <cstdlib>
#include <fstream>
#include <string>

namespace benchmemory {

// kB of one line of /proc/self/status ("VmRSS", "VmHWM"), or the count it
// holds ("Threads").
inline double statusValue(const char* key) {
  std::ifstream in("/proc/self/status");
  std::string line;
  const std::string k = std::string(key) + ":";
  while (std::getline(in, line))
    if (line.rfind(k, 0) == 0) return std::atof(line.c_str() + k.size());
  return 0;
}

// Starts a new peak of the resident set (the kernel's clear_refs 5).
inline void resetPeak() {
  std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace benchmemory

#pragma once

#include <string>

namespace kx::test {

// Gives the partial files this process is writing in `folder` (hidden names
// holding ".partial-") the semantics of /dev/full: every later write to them
// fails with "No space left on device", as on a disk that has just filled
// up. Returns how many open files it reached.
int fill_disk_under(const std::string& folder);

}  // namespace kx::test

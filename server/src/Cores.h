#pragma once

namespace cardmath::server {

// The cores this process may run on: its CPU affinity (as taskset or a container's CPU
// set leaves it), not every core of the machine. At least one.
int UsableCores();

}  // namespace cardmath::server

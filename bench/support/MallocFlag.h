#pragma once

namespace bench {

// The benchmark programs' own flag, --malloc=tuned or --malloc=default:
// "tuned" keeps large freed blocks in the heap as the application's launch
// does; "default" leaves glibc's thresholds alone. Removes the flag from
// argv, applies it, records it in the benchmark's context and returns
// whether malloc is tuned. An unknown value ends the program with status 2.
bool applyMallocFlag(int& argc, char** argv, bool tunedByDefault);

}  // namespace bench

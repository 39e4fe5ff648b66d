// The entry point of one libFuzzer program; BLOOMSHOT_FUZZ_BODY names its FuzzTargets body.
// Built only by the `fuzz` preset (clang), never into the normal test suite.
#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bs::FuzzTargets::BLOOMSHOT_FUZZ_BODY(data, size);
    return 0;
}

// The --script files that drive the program.
#include "app/main/Script.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    globe::Script script;
    std::string error;
    (void)script.Parse(std::string_view(reinterpret_cast<const char*>(data), size), error);
    return 0;
}

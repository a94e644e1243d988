// libFuzzer target: one designer file, read as every asset kind, as a template and as a scene.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tests/game/Fuzz/FuzzInputs.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    game::fuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    game::fuzz::DesignerJson(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

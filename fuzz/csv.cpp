// libFuzzer target: one CSV table, every cell read as text and as numbers.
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
    game::fuzz::CsvTable(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}

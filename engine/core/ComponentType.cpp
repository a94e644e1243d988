/*
 * Numbers component types from 0 upwards; the function-local counter is initialised on first use,
 * even during static initialisation.
 */
#include "engine/core/ComponentType.h"

namespace engine::detail {

namespace {
uint32_t& TypeCounter()
{
    static uint32_t count = 0;
    return count;
}
} // namespace

uint32_t NextComponentTypeIndex() { return TypeCounter()++; }

uint32_t ComponentTypeCount() { return TypeCounter(); }

} // namespace engine::detail

/*
 * Binds a writer to the object it fills and its context.
 */
#include "engine/assets/JsonWriter.h"

namespace engine {

JsonWriter::JsonWriter(Json& object, WriteContext& context)
    : object_(object)
    , context_(context)
{
}

} // namespace engine

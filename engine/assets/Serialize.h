#pragma once

// Everything a serialisable type needs: field reflection (reader, writer, rules),
// the engine's field types, polymorphic kinds, references to other assets,
// to templates (TemplateRef) and to objects of the same template or scene (Ref<T>).
// Include this where Fields() is declared or a kind is registered.

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/AssetKinds.h"
#include "engine/assets/AssetRef.h"
#include "engine/assets/EnumNames.h"
#include "engine/assets/FieldRules.h"
#include "engine/assets/JsonReader.h"
#include "engine/assets/JsonWriter.h"
#include "engine/assets/MathCodecs.h"
#include "engine/assets/ObjectRefs.h"
#include "engine/assets/StdCodecs.h"
#include "engine/assets/TemplateRef.h"

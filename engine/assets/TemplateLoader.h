#pragma once

// Templates: a JSON file describing an object tree, built once into a
// prototype (outside every scene, never ticked) that Instantiate copies.
//
// {
//   "name": "Bullet", "active": true, "layer": 0, "tag": "Enemy",
//   "transform": { "position": [0, 0, 0], "rotation": [0, 0, 90], "scale": [1, 1, 1] },
//   "components": [ { "type": "SpriteRenderer", "enabled": true, ...its fields } ],
//   "children": [ { "name": "Muzzle", ... },
//                 { "template": "templates/flash.json", "name": "Flash", "position": [0, 1, 0],
//                   "rotation": [0, 0, 0], "active": false } ]
// }
//
// Every key is optional; the name defaults to the file's name. Components come
// from ComponentRegistry.h; references between objects are paths (ObjectRefs.h).
// Load one with AssetDatabase::LoadTemplate or Resources::Load<GameObject>.

#include <string>
#include <string_view>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ReadContext.h"

namespace engine {

class GameObject;
class Transform;

// The prototype of the template at `path`. From inside another file's field pass
// that file's context as `referrer`. `forCopy` refuses a template that is still
// being built (it would contain itself); a TemplateRef may name one.
const GameObject* AcquireTemplate(AssetDatabase& database, std::string_view path, ReadContext* referrer, bool forCopy);

// Reads one object description into `object` (its name, flags, transform,
// components, children). References are deferred to the context's object scope.
void ReadObjectTree(const Json& json, GameObject& object, ReadContext& context);

// Builds one entry of a "children" list (or of a scene) under the prototype `parent`:
// an inline object or { "template": ..., overrides }. Null on errors.
GameObject* BuildChildEntry(const Json& json, Transform& parent, ReadContext& context);

// The tree as a template file would describe it (references as paths from the root).
Json WriteObjectTree(const GameObject& root);

} // namespace engine

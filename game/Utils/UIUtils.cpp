#include "game/Utils/UIUtils.h"

#include "engine/core/Instantiate.h"
#include "engine/log/Log.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

bool ReadSize(const GameObject& obj, Vector2& size)
{
    if (const RectTransform* rt = obj.GetComponent<RectTransform>()) {
        size = rt->SizeDelta();
        return true;
    }
    return false;
}

void Place(GameObject& obj, bool hasSize, Vector2 size)
{
    Transform& t = obj.transform();
    t.SetLocalScale(Vector3::One());
    t.SetLocalPosition(Vector3::Zero());
    if (RectTransform* rt = obj.GetComponent<RectTransform>()) {
        // The origin just written is where it stays, whatever its anchors.
        rt->SyncFromTransform();
        if (hasSize) {
            rt->SetSizeDelta(size);
        }
    }
}

} // namespace

GameObject* UIUtils::CreateChildUI(Transform* trans, const GameObject& targetObj)
{
    Vector2 size;
    const bool hasSize = ReadSize(targetObj, size);
    // Made under the parent with its world placement: the creation steps already
    // see the parent, and only the rotation is left as it was.
    GameObject* copy = trans != nullptr ? Instantiate(targetObj, trans, true) : Instantiate(targetObj);
    if (copy == nullptr) {
        Log::Error("UIUtils: cannot copy \"{}\"", targetObj.name);
        return nullptr;
    }
    Place(*copy, hasSize, size);
    return copy;
}

GameObject* UIUtils::SetChildUI(Transform* trans, GameObject* obj)
{
    if (obj == nullptr) {
        return nullptr;
    }
    Vector2 size;
    const bool hasSize = ReadSize(*obj, size);
    obj->transform().SetParent(trans, true);
    Place(*obj, hasSize, size);
    return obj;
}

void UIUtils::DestroyAllChildren(Transform& transform)
{
    for (int i = 0; i < transform.ChildCount(); ++i) {
        if (Transform* child = transform.GetChild(i)) {
            Destroy(&child->gameObject());
        }
    }
}

} // namespace game

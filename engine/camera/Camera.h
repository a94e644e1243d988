#pragma once

// The eye on the playfield: an orthographic view of the XY plane from the camera object's
// position, looking along +z. The main camera is the enabled one on an active object tagged
// "MainCamera" (the first enabled when there are several); without one, nothing converts and
// the picture uses a plain default view.

#include <span>

#include "engine/assets/FieldRules.h"
#include "engine/camera/OrthoView.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

inline constexpr const char* kMainCameraTag = "MainCamera";

class Camera final : public Behaviour {
    ENGINE_COMPONENT(Camera)
    Camera() = default;
    Camera(const Camera& other);
    Camera& operator=(const Camera&) = delete;
    ~Camera() override;

    static Camera* Main();

    // Half the view's height in world units. A size that is not a positive finite number is
    // refused with an error line.
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    Color BackgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }

    // The view for the current screen size.
    OrthoView View() const;
    // Pixels from the screen's bottom-left corner; z is the depth in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the screen point is that depth; the world z is the camera's z plus it.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;

    template <class V>
    void Fields(V& v)
    {
        v("OrthographicSize", orthographicSize_, Above(0));
        v("BackgroundColor", backgroundColor_);
    }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5.0f;
    Color backgroundColor_ = Color(0.1f, 0.1f, 0.14f, 1.0f);
    int listIndex_ = -1;
};

} // namespace engine

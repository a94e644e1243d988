/*
 * Keeps a list of enabled cameras in the order they were enabled, from which Main picks the first
 * with the main tag. Each camera remembers its own index in that list, with -1 meaning not listed,
 * so it can remove itself without a search. Conversions build a fresh view on each call and so
 * follow the current position, size and screen.
 */
#include "engine/camera/Camera.h"

#include "engine/assets/ComponentRegistry.h"
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/input/Screen.h"
#include "engine/log/Log.h"

namespace engine {

REGISTER_COMPONENT(Camera);
namespace {

std::vector<Camera*>& EnabledCameras()
{
    static std::vector<Camera*> cameras;
    return cameras;
}

} // namespace

Camera::Camera(const Camera& other)
    : Behaviour(other), orthographicSize_(other.orthographicSize_), backgroundColor_(other.backgroundColor_)
{
}

// The list holds raw pointers, so a camera must leave it before it dies; if it has already left,
// this does nothing.
Camera::~Camera() { OnDisable(); }

void Camera::OnEnable()
{
    if (listIndex_ >= 0) {
        return;
    }
    auto& cameras = EnabledCameras();
    listIndex_ = static_cast<int>(cameras.size());
    cameras.push_back(this);
}

void Camera::OnDisable()
{
    if (listIndex_ < 0) {
        return;
    }
    // Keeps enable order: "the first enabled" must stay the first.
    auto& cameras = EnabledCameras();
    cameras.erase(cameras.begin() + listIndex_);
    // Later cameras moved down one place, so their indexes must follow: removing index 1 of four
    // turns 2 and 3 into 1 and 2.
    for (std::size_t i = static_cast<std::size_t>(listIndex_); i < cameras.size(); ++i) {
        cameras[i]->listIndex_ = static_cast<int>(i);
    }
    listIndex_ = -1;
}

Camera* Camera::Main()
{
    for (Camera* c : EnabledCameras()) {
        if (c->gameObject().CompareTag(kMainCameraTag)) {
            return c;
        }
    }
    return nullptr;
}

void Camera::SetOrthographicSize(float size)
{
    // Written as a negation so that NaN, which fails every comparison, is refused too.
    if (!(size > 0.0f) || !std::isfinite(size)) {
        Log::Error("Camera on {}: orthographic size {} refused (must be above 0)", gameObject().name, size);
        return;
    }
    orthographicSize_ = size;
}

OrthoView Camera::View() const
{
    OrthoView view;
    view.centre = transform().Position();
    view.orthographicSize = orthographicSize_;
    view.width = Screen::Width();
    view.height = Screen::Height();
    return view;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const { return View().WorldToScreen(world); }
Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const { return View().ScreenToWorld(screen); }

} // namespace engine

/*
 * PollSdlEvents runs ahead of BeginFrame, which applies the queue; reversed, SDL input would show
 * a frame late.
 */
#include "engine/input/InputSystem.h"

#include "engine/input/Input.h"

namespace engine {

void InputSystem::Input()
{
    if (pollSdl_) engine::Input::PollSdlEvents();
    engine::Input::BeginFrame();
}

} // namespace engine

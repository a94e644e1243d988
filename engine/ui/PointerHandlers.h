#pragma once

// What a UI element can hear from the pointer. A component implements the
// interfaces it cares about; the UI system finds, for each pointer happening,
// the topmost element that takes touches (a Graphic with RaycastTarget on) and
// hands the event to the nearest object from there up its parents that has a
// handler for it, calling every such component on that object.
//
//   down   on the pressed object;
//   up     on the object that got the down, wherever the pointer is now;
//   click  on up, when the pointer is released over the same clickable object
//          that it went down on;
//   drag   for each move while pressed, on the object that could be dragged at
//          the down;
//   exit   when a pressed pointer leaves an object it was over (moves off it,
//          or something else now lies on top), and on release for every object
//          it was over: a finger is over nothing once it is lifted.
//
// Positions are screen pixels from the bottom-left corner, as Input gives them.

#include "engine/math/Vector2.h"

namespace engine {

struct PointerEventData {
    Vector2 position;       // now
    Vector2 pressPosition;  // where the pointer went down (its current position if not pressed)
    Vector2 delta;          // moved since the previous event of this pointer
    int button = 0;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& eventData) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& eventData) = 0;
};

class IPointerExitHandler {
public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

} // namespace engine

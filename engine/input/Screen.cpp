/*
 * Keeps one size for the whole program and replaces it as a pair: a 0 x 800 request changes
 * neither side.
 */
#include "engine/input/Screen.h"

#include "engine/log/Log.h"

namespace engine {
namespace {

int width = 540;
int height = 960;

} // namespace

int Screen::Width()
{
    return width;
}

int Screen::Height()
{
    return height;
}

void Screen::SetSize(int w, int h)
{
    if (w < 1 || h < 1) {
        Log::Error("screen: size {} x {} refused, keeping {} x {}", w, h, width, height);
        return;
    }
    width = w;
    height = h;
}

} // namespace engine

/*
 * Rasterises a string on its first request and hands back the stored texture afterwards. Get
 * stamps an entry with the current frame number on a hit or a fresh insert, and EndFrame advances
 * that number and drops entries whose stamp has grown too old. EndFrame therefore has to run once
 * per frame for the ages to mean frames.
 */
#include "engine/render/TextCache.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include "engine/log/Log.h"
#include "engine/render/Font.h"

namespace engine {

TextCache::TextCache(SDL_Renderer* renderer) : renderer_(renderer) {}

TextCache::~TextCache()
{
    for (auto& [key, entry] : entries_) {
        SDL_DestroyTexture(entry.texture);
    }
}

const TextCache::Entry* TextCache::Get(Font& font, std::string_view utf8, int wrapWidth)
{
    if (renderer_ == nullptr || utf8.empty()) {
        return nullptr;
    }
    // The two numbers contain no slash, so a slash inside the text cannot make two keys collide:
    // font 3, width 200 and "a/b" give "3/200/a/b". Building it in a member reuses its buffer from
    // call to call.
    key_.clear();
    key_ += std::to_string(font.Id());
    key_ += '/';
    key_ += std::to_string(wrapWidth);
    key_ += '/';
    key_.append(utf8);
    auto it = entries_.find(key_);
    if (it != entries_.end()) {
        it->second.lastUsedFrame = frame_;
        return &it->second;
    }
    // SDL_ttf needs a terminated string, which a string_view does not promise.
    const std::string text(utf8);
    const SDL_Color white{255, 255, 255, 255};
    SDL_Surface* surface = wrapWidth > 0
                               ? TTF_RenderUTF8_Blended_Wrapped(font.Handle(), text.c_str(), white,
                                                                static_cast<Uint32>(wrapWidth))
                               : TTF_RenderUTF8_Blended(font.Handle(), text.c_str(), white);
    if (surface == nullptr) {
        Log::Error("render: cannot draw text \"{}\": {}", text, TTF_GetError());
        return nullptr;
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer_, surface);
    // The size must be read before the surface is freed.
    const int w = surface->w;
    const int h = surface->h;
    SDL_FreeSurface(surface);
    if (texture == nullptr) {
        Log::Error("render: cannot make a texture for text \"{}\": {}", text, SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // Map growth does not move its elements, so the returned pointer holds until EndFrame erases
    // the entry or the cache is destroyed.
    Entry& entry = entries_[key_];
    entry = Entry{texture, w, h, frame_};
    return &entry;
}

void TextCache::EndFrame()
{
    ++frame_;
    for (auto it = entries_.begin(); it != entries_.end();) {
        // An entry last used in frame 10 survives at 130 (a difference of 120) and goes at 131.
        if (frame_ - it->second.lastUsedFrame > kKeepFrames) {
            SDL_DestroyTexture(it->second.texture);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

} // namespace engine

#pragma once

// Base of the scene-wide managers: each manager type has exactly one reachable
// instance, the one placed in the scene or, when there is none, one made on
// the spot on a new object kept across scene loads.
//
//   class AudioManager : public Singleton<AudioManager> { ENGINE_COMPONENT(AudioManager) ... };
//   AudioManager* audio = AudioManager::Instance();   // null while shutting down
//
// A manager that overrides Awake or OnDestroy must call the base's step too.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"

#include <cstdint>
#include <mutex>
#include <string>

namespace game {

// A number that tells one world from the next (0 without a world), even when a
// new world reuses the old one's memory. The shut-down mark belongs to the
// world in which it was set: a world made after it starts unmarked.
uint64_t SingletonWorldSerial(engine::World* world);

template <class T>
class Singleton : public engine::Behaviour {
public:
    // The live instance, found in the loaded scenes or made; null from the
    // destruction of an instance until another instance is created.
    static T* Instance()
    {
        if (applicationIsQuitting) {
            if (markedWorld == SingletonWorldSerial(engine::World::Current())) {
                return nullptr;
            }
            applicationIsQuitting = false;
            _instance.Reset();
        }
        const std::lock_guard<std::recursive_mutex> guard(_lock);
        if (!_instance) {
            T* found = engine::FindObjectOfType<T>();
            if (found == nullptr) {
                engine::GameObject* holder = engine::GameObject::Create("(singleton) " + std::string(T::StaticType().name));
                if (holder == nullptr) {
                    return nullptr; // no world; Create has said so
                }
                found = holder->template AddComponent<T>();
                engine::DontDestroyOnLoad(holder);
            }
            _instance = found;
        }
        return _instance.Get();
    }

    // Clears the shut-down mark; runs at the creation of every instance.
    static void Reload() { applicationIsQuitting = false; }

protected:
    Singleton() = default;

    void Awake() override { Reload(); }
    // Until another instance is created, nobody reaches a manager of this type,
    // so nothing makes a fresh one while a scene or the game is going down.
    void OnDestroy() override
    {
        applicationIsQuitting = true;
        const engine::Scene* scene = gameObject().GetScene();
        markedWorld = SingletonWorldSerial(scene != nullptr ? scene->GetWorld() : engine::World::Current());
    }

private:
    // Re-entrant: a manager's creation step may itself ask for Instance.
    static inline std::recursive_mutex _lock;
    static inline engine::Ref<T> _instance;
    static inline bool applicationIsQuitting = false;
    static inline uint64_t markedWorld = 0;
};

} // namespace game

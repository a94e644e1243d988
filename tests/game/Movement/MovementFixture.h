#pragma once

// A 540 x 960 world with the standard systems (input, physics, UI; nothing
// drawn), the scene's UI object, and fighters made in code: a Character with a
// "Model" child (which carries an Animator), a Rigidbody and a mover.
// Frames are 0.02 s, one physics step each.

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/StandardSystems.h"
#include "engine/render/Animator.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "game/Characters/Character.h"
#include "game/Characters/EnemyMover.h"
#include "game/Characters/PlayerMove.h"
#include "game/UI/UIManager.h"
#include "game/Utils/EventCenter.h"

namespace game::movetest {

inline constexpr float kFrame = 0.02f;

inline bool Near(Vector3 a, Vector3 b, float eps = 1e-4f)
{
    return std::fabs(a.x - b.x) <= eps && std::fabs(a.y - b.y) <= eps && std::fabs(a.z - b.z) <= eps;
}

// Notes every "DraggingEvent" it hears while it is alive.
struct DragRecorder {
    struct Heard {
        bool dragging = false;
        Vector3 dir;
    };
    std::vector<Heard> heard;

    DragRecorder() { EventCenter::AddListener<bool, Vector3>("DraggingEvent", Listener()); }
    ~DragRecorder() { EventCenter::RemoveListener<bool, Vector3>("DraggingEvent", Listener()); }
    DragRecorder(const DragRecorder&) = delete;
    DragRecorder& operator=(const DragRecorder&) = delete;

    void Hear(bool dragging, Vector3 dir) { heard.push_back({dragging, dir}); }
    CallBack<bool, Vector3> Listener() { return CallBack<bool, Vector3>(this, &DragRecorder::Hear); }
    const Heard& Last() const { return heard.back(); }
};

// The model's world yaw in degrees.
inline float Yaw(const GameObject& fighter)
{
    const Character* character = fighter.GetComponent<Character>();
    return character->CharacterModel->transform().EulerAngles().y;
}

inline void SetYaw(const GameObject& fighter, float yaw)
{
    fighter.GetComponent<Character>()->CharacterModel->transform().SetRotation(Quaternion::Euler(0, yaw, 0));
}

class MovementFixture {
public:
    MovementFixture()
    {
        Input::Reset();
        Screen::SetSize(540, 960);
        Random::InitState(1234);
        AddStandardSystems(world, nullptr);
        uiObject = GameObject::Create("UI");
        manager = uiObject->AddComponent<UIManager>();
        GameObject::Create("Canvas", &uiObject->transform())->AddComponent<Canvas>();
        manager->Init();
    }
    ~MovementFixture()
    {
        Input::Reset();
        Screen::SetSize(540, 960);
    }
    MovementFixture(const MovementFixture&) = delete;
    MovementFixture& operator=(const MovementFixture&) = delete;

    // A fighter without a mover; add one with AddComponent.
    GameObject* Fighter(const std::string& name, Character::CharacterTeam team, Vector3 position)
    {
        GameObject* go = GameObject::Create(name);
        go->transform().SetPosition(position);
        Character* character = go->AddComponent<Character>();
        character->Team = team;
        GameObject* model = GameObject::Create("Model", &go->transform());
        model->AddComponent<Animator>();
        character->CharacterModel = model;
        go->AddComponent<Rigidbody>();
        return go;
    }

    // The player: its mover listens to the joystick from its first frame.
    PlayerMove* Player(Vector3 position = {}, float speed = 5.0f)
    {
        GameObject* go = Fighter("Player", Character::CharacterTeam::Player, position);
        PlayerMove* mover = go->AddComponent<PlayerMove>();
        mover->Speed = speed;
        mover->animator = go->transform().Find("Model")->gameObject().GetComponent<Animator>();
        return mover;
    }

    template <class Mover = EnemyMover>
    Mover* Enemy(Vector3 position, float speed = 2.0f, const std::string& name = "Enemy")
    {
        GameObject* go = Fighter(name, Character::CharacterTeam::Enemy, position);
        Mover* mover = go->AddComponent<Mover>();
        mover->Speed = speed;
        return mover;
    }

    void Tick(int frames = 1)
    {
        for (int i = 0; i < frames; ++i) world.Tick(kFrame);
    }

    World world;
    GameObject* uiObject = nullptr;
    UIManager* manager = nullptr;
};

} // namespace game::movetest

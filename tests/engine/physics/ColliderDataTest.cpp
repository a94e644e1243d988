// Colliders and bodies declared in templates: loaded fields, copies that join
// the simulation, and bad values named by file and field.

#include <filesystem>

#include "PhysicsTestKit.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/TemplateLoader.h"

namespace physics_test {
namespace {

// Anchored at the source directory, so the tests run from any working directory. Templates are
// named relative to this folder, and error messages repeat that relative path.
const std::filesystem::path kData = std::filesystem::path(GAME_SOURCE_DIR) / "tests/engine/physics/data";

// Copies the texts out, so the result doesn't depend on the error list staying alive. It is empty
// when nothing failed, so check before calling front().
std::vector<std::string> Messages(const AssetErrors& errors)
{
    std::vector<std::string> out;
    for (const AssetError& e : errors) out.emplace_back(e.what());
    return out;
}

class ColliderData : public PhysicsTest {};

TEST_F(ColliderData, TemplatesDeclareCollidersAndBodies)
{
    AssetDatabase db(kData);
    const GameObject* enemy = db.LoadTemplate("templates/enemy.json");
    // The streamed part runs only when the assertion fails, so front() relies on a failed load
    // having recorded at least one error.
    ASSERT_NE(enemy, nullptr) << Messages(db.Errors()).front();
    const Rigidbody* rb = enemy->GetComponent<Rigidbody>();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->Velocity(), Vector3(1, 0, 0));
    EXPECT_FALSE(rb->IsKinematic());
    EXPECT_FALSE(rb->UseGravity());
    EXPECT_EQ(rb->Constraints(), RigidbodyConstraints::FreezePositionZ);
    const CapsuleCollider* capsule = enemy->GetComponent<CapsuleCollider>();
    ASSERT_NE(capsule, nullptr);
    EXPECT_EQ(capsule->Radius(), 0.4f);
    EXPECT_EQ(capsule->Height(), 1.5f);
    EXPECT_EQ(capsule->Direction(), CapsuleDirection::X);
    EXPECT_EQ(capsule->Center(), Vector3(0, 0.2f, 0));
    EXPECT_FALSE(capsule->IsTrigger());
    // Templates never take part.
    EXPECT_FALSE(capsule->IsInSimulation());
    const BoxCollider* box = enemy->GetComponent<BoxCollider>();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->IsTrigger());
    EXPECT_FALSE(box->Enabled());

    // Copies join the simulation with their own body.
    GameObject* a = Instantiate(*enemy, Vector3(0, 0, 0), Quaternion::Identity());
    // The probe's journal lines use object names, so both copies are named before the step that
    // checks for "Bullet.Enter Enemy".
    a->name = "Enemy";
    a->AddComponent<ContactProbe>();
    EXPECT_TRUE(a->GetComponent<CapsuleCollider>()->IsInSimulation());
    // The attached body must be the copy's own, not the template's.
    EXPECT_EQ(a->GetComponent<CapsuleCollider>()->AttachedRigidbody(), a->GetComponent<Rigidbody>());
    // The box was loaded disabled; the copy keeps that state and so stays out.
    EXPECT_FALSE(a->GetComponent<BoxCollider>()->IsInSimulation());

    const GameObject* bullet = db.LoadTemplate("templates/bullet.json");
    ASSERT_NE(bullet, nullptr);
    GameObject* b = Instantiate(*bullet, Vector3(0.9f, 0.2f, 0), Quaternion::Identity());
    b->name = "Bullet";
    b->AddComponent<ContactProbe>();
    Step();
    // The capsule (x from -0.75 to 0.75 at y 0.2) has moved 0.02 towards the bullet.
    EXPECT_TRUE(J().Has("Bullet.Enter Enemy"));
    // Velocity 1 along x for one 0.02 s step gives 0.02.
    EXPECT_NEAR(a->transform().Position().x, 0.02f, 1e-6f);
}

TEST_F(ColliderData, BadValuesAreNamedByFileAndField)
{
    struct Case {
        const char* path;
        // Searched for as a part of the message, so an entry ending in a colon checks only the
        // file and field, not the reason.
        const char* message;
    };
    // Zero is refused for a radius but allowed for a box side; infinity fails the upper limit of
    // 1000.
    const Case cases[] = {
        {"bad/radius.json", "bad/radius.json: /components/0/Radius: must be > 0 and at most 1000, got -1"},
        {"bad/radius_zero.json", "bad/radius_zero.json: /components/0/Radius: must be > 0 and at most 1000, got 0"},
        {"bad/radius_inf.json", "bad/radius_inf.json: /components/0/Radius: must be > 0 and at most 1000, got inf"},
        {"bad/direction.json", "bad/direction.json: /components/0/Direction:"},
        {"bad/size.json", "bad/size.json: /components/0/Size: every side must be >= 0"},
        {"bad/kinematic.json", "bad/kinematic.json: /components/0/IsKinematic:"},
    };
    for (const Case& c : cases) {
        // A fresh database per case, so front() can't be an error left by an earlier file.
        AssetDatabase db(kData);
        LogCapture log;
        EXPECT_EQ(db.LoadTemplate(c.path), nullptr) << c.path;
        const std::vector<std::string> messages = Messages(db.Errors());
        // Must stop here when empty, since the next line reads front().
        ASSERT_FALSE(messages.empty()) << c.path;
        EXPECT_NE(messages.front().find(c.message), std::string::npos) << messages.front();
    }
}

} // namespace
} // namespace physics_test

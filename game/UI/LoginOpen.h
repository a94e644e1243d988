#pragma once

// Opens its login panel on its first frame.
//
// In data: { "type": "LoginOpen", "LoginPanel": "templates/ui/StoreLoginPanel.json" }

#include "engine/assets/TemplateRef.h"
#include "engine/core/Behaviour.h"
#include "game/Common.h"

namespace game {

class LoginOpen : public Behaviour {
    ENGINE_COMPONENT(LoginOpen)
    LoginOpen() = default;

    // A panel template.
    TemplateRef LoginPanel;

    template <class V>
    void Fields(V& v)
    {
        v("LoginPanel", LoginPanel);
    }

protected:
    void Start() override;
};

} // namespace game

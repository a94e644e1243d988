#pragma once

// The small panel where the offline store account is made: the player types a
// nickname and confirms (the button works once the nickname holds something
// other than spaces), or cancels. Either press closes the panel and answers
// the login that opened it once: with the nickname (spaces trimmed at both
// ends), or with none for a cancel. A panel that goes away unanswered (its
// scene unloads) answers nothing.
//
// In data:
//   { "type": "LocalAccountPanelController", "NicknameInput": "Node/Card/Nickname",
//     "OkBtn": "Node/Card/Ok", "CancelBtn": "Node/Card/Cancel" }

#include <functional>
#include <optional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "game/Common.h"
#include "game/UI/UIPanelController.h"

namespace game {

class LocalAccountPanelController : public UIPanelController {
    ENGINE_COMPONENT(LocalAccountPanelController)
    LocalAccountPanelController() = default;
    LocalAccountPanelController(const LocalAccountPanelController& other);
    LocalAccountPanelController& operator=(const LocalAccountPanelController&) = delete;

    using Answer = std::function<void(std::optional<std::string> nickname)>;

    Ref<InputField> NicknameInput;
    Ref<Button> OkBtn;
    Ref<Button> CancelBtn;

    void SetOnDone(Answer answer) { answer_ = std::move(answer); }

    void OnClickOk();
    void OnClickCancel();
    void OnOpenPanel() override;
    void OnClosePanel() override;

    // `text` without the spaces at its ends.
    static std::string Trimmed(const std::string& text);

    template <class V>
    void Fields(V& v)
    {
        UIPanelController::Fields(v);
        v("NicknameInput", NicknameInput);
        v("OkBtn", OkBtn);
        v("CancelBtn", CancelBtn);
    }

private:
    void OnNicknameChanged(const std::string& text);
    void Reply(std::optional<std::string> nickname);

    Answer answer_;
};

} // namespace game

/*
 * Takes a nickname from the player and hands it, or nothing for a cancel, to the callback stored
 * by SetOnDone. Opening connects the buttons and the input field, closing disconnects them, and
 * each text change decides whether OK can be pressed. Both buttons close the panel first and then
 * go through Reply, which uses the callback up.
 */
#include "game/StoreSDK/LocalAccountPanelController.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/log/Log.h"

namespace game {

REGISTER_COMPONENT(LocalAccountPanelController);

// Leaves answer_ empty, so a copied panel never answers the login of the one it was copied from.
LocalAccountPanelController::LocalAccountPanelController(const LocalAccountPanelController& other)
    : UIPanelController(other)
    , NicknameInput(other.NicknameInput)
    , OkBtn(other.OkBtn)
    , CancelBtn(other.CancelBtn)
{
}

std::string LocalAccountPanelController::Trimmed(const std::string& text)
{
    const std::size_t first = text.find_first_not_of(" \t");
    // Blank or empty text ends here. Otherwise "  Al b " has first 2 and last 5, giving four
    // characters, "Al b"; inner spaces stay.
    if (first == std::string::npos) return {};
    const std::size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

void LocalAccountPanelController::OnOpenPanel()
{
    UIPanelController::OnOpenPanel();
    if (Button* const ok = OkBtn.Get()) ok->onClick.AddListener(this, &LocalAccountPanelController::OnClickOk);
    if (Button* const cancel = CancelBtn.Get()) {
        cancel->onClick.AddListener(this, &LocalAccountPanelController::OnClickCancel);
    }
    if (InputField* const input = NicknameInput.Get()) {
        input->onValueChanged.AddListener(this, &LocalAccountPanelController::OnNicknameChanged);
        input->Focus();
        // Sets the OK button for the text already in the field, without waiting for a first
        // change.
        OnNicknameChanged(input->GetText());
    } else {
        Log::Error("LocalAccountPanelController on \"{}\": no NicknameInput; no account can be made here",
                   gameObject().name);
        OnNicknameChanged({});
    }
}

void LocalAccountPanelController::OnClosePanel()
{
    UIPanelController::OnClosePanel();
    if (Button* const ok = OkBtn.Get()) ok->onClick.RemoveListener(this, &LocalAccountPanelController::OnClickOk);
    if (Button* const cancel = CancelBtn.Get()) {
        cancel->onClick.RemoveListener(this, &LocalAccountPanelController::OnClickCancel);
    }
    if (InputField* const input = NicknameInput.Get()) {
        input->onValueChanged.RemoveListener(this, &LocalAccountPanelController::OnNicknameChanged);
    }
}

void LocalAccountPanelController::OnNicknameChanged(const std::string& text)
{
    if (Button* const ok = OkBtn.Get()) ok->SetInteractable(!Trimmed(text).empty());
}

void LocalAccountPanelController::OnClickOk()
{
    const InputField* const input = NicknameInput.Get();
    const std::string nickname = input != nullptr ? Trimmed(input->GetText()) : std::string();
    // Tested again because this method is public and does not depend on the button's state; the
    // panel then stays open with its answer unused.
    if (nickname.empty()) return;
    ClosePanel();
    Reply(nickname);
}

void LocalAccountPanelController::OnClickCancel()
{
    ClosePanel();
    Reply(std::nullopt);
}

void LocalAccountPanelController::Reply(std::optional<std::string> nickname)
{
    // Once: the answer is taken before it runs.
    Answer answer = std::move(answer_);
    // A moved-from std::function has an unspecified value, so it is cleared explicitly; a second
    // Reply, even from inside the callback, finds nothing to call.
    answer_ = nullptr;
    if (answer) answer(std::move(nickname));
}

} // namespace game

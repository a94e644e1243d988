#include "game/Shooters/ShooterConfigBase.h"

namespace game {

// Out of line: the record lists need their element types complete here.
ShooterConfigBase::ShooterConfigBase() = default;
ShooterConfigBase::~ShooterConfigBase() = default;

} // namespace game

#pragma once

#include "keychain/keychain_store.h"

#include <QCoroTask>

#include <optional>

namespace corvella {

// Reads one preference item. A platform error of the keychain is logged and answers nothing, so that the
// preference falls back to its default; any other error reaches the caller.
QCoro::Task<std::optional<QString>> readSetting(KeychainStore &keychain, QString key);

} // namespace corvella

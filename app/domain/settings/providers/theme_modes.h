/*
 * Lists the theme modes in a gadget, which lets QMetaEnum translate them to names.
 */
#pragma once

#include "keychain/keychain_store.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>

namespace corvella {

class ThemeModes
{
    Q_GADGET
public:
    enum Mode { system, light, dark };
    Q_ENUM(Mode)
};

} // namespace corvella

/*
 * Lists the text sizes in a gadget, which lets QMetaEnum translate them to names.
 */
#pragma once

#include "keychain/keychain_store.h"
#include "providers/provider_scope.h"

#include <QCoroTask>
#include <QObject>

namespace corvella {

class TextScaleOptions
{
    Q_GADGET
public:
    enum Option { small, medium, large, xl, xxl };
    Q_ENUM(Option)
};

} // namespace corvella

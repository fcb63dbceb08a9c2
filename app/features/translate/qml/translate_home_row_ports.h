#pragma once

#include "domain/translate/models/translate_session.h"

#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

// What the home screen's translate row needs from the app: the remote switches, the stored other language,
// the latest conversation, and the router. Tests answer with fakes.
class TranslateHomeRowPorts
{
public:
    virtual ~TranslateHomeRowPorts() = default;

    virtual bool translateAvailable() = 0;
    virtual bool voiceEnabled() = 0;
    // The other side's language for the pill ("th" unless another known language was used last).
    virtual QString lastLang() = 0;
    // The latest conversation, none when there is none; may throw.
    virtual QCoro::Task<std::optional<TranslateSession>> latest() = 0;
    virtual void push(const QString &route) = 0;
    // The location of the page on top.
    virtual QString location() = 0;
};

} // namespace corvella

#pragma once

#include "core/router/auth_session_source.h"
#include <QObject>
#include <QPointer>

namespace corvella {

// A session source whose state is set from outside: the fake of tests and of views shown without a backend.
class ManualAuthSessionSource : public AuthSessionSource
{
    Q_OBJECT
public:
    explicit ManualAuthSessionSource(bool signedIn = false, QObject *parent = nullptr)
        : AuthSessionSource(parent)
        , m_signedIn(signedIn)
    {
    }

    bool hasCurrentSession() const override { return m_signedIn; }
    // Changes the session and reports an authentication event.
    void setSignedIn(bool signedIn)
    {
        m_signedIn = signedIn;
        emit authEvent();
    }

private:
    bool m_signedIn;
};

} // namespace corvella

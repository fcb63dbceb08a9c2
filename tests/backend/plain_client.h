#pragma once

#include "backend_fixture.h"

// An ordinary client beside a hostile one: signed in once, and asking whether it is still answered as usual.
struct PlainClient {
    corvella::test::BackendFixture &backend;
    QString token;

    // Starts the server and signs the plain client in; false when either fails.
    bool start()
    {
        if (!backend.start())
            return false;
        token = backend.signInWithCode(QStringLiteral("plain@example.com"));
        return !token.isEmpty();
    }

    bool isAnswered()
    {
        return backend.isRunning()
            && backend.request("GET", QStringLiteral("/rest/v1/notes?select=id&limit=1"), {}, token).status == 200;
    }
};

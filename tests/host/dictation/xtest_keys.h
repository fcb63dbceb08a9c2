#pragma once

// Keys pressed on the test's own X server through XTest, as a keyboard would press them.

#include "host/platform/xcb_keymap.h"

#include <QGuiApplication>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

namespace corvella::test {

inline xcb_connection_t *applicationX11Connection()
{
    return qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
}

// Presses (or releases) the key that gives the keysym.
inline void sendKey(unsigned int keysym, bool press)
{
    xcb_connection_t *connection = applicationX11Connection();
    const QList<unsigned char> codes = xcb_keymap::keyCodesOf(connection, keysym);
    QVERIFY(!codes.isEmpty());
    xcb_test_fake_input(connection, press ? XCB_KEY_PRESS : XCB_KEY_RELEASE, codes.constFirst(), XCB_CURRENT_TIME,
                        XCB_NONE, 0, 0, 0);
    xcb_flush(connection);
}

} // namespace corvella::test

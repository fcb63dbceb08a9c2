#pragma once

#include "host/platform/key_watch.h"

#include <QAbstractNativeEventFilter>
#include <QList>

struct xcb_connection_t;

namespace corvella {

// The dictation key watched through the X server's XInput2 raw key events of the root window: listen-only,
// nothing grabbed, so every key still reaches the focused program. The handler reads the key code and
// branches at once; a code that is not the dictation key, Esc or part of Ctrl+Alt+V goes no further.
class XInputKeyWatch final : public KeyWatch, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The connection is the application's own (not owned); none where the desktop is not X11.
    explicit XInputKeyWatch(xcb_connection_t *connection, QObject *parent = nullptr);
    ~XInputKeyWatch() override;

    bool start(quint32 dictationKeysym) override;
    bool canWatchKey(quint32 dictationKeysym) const override;
    void stop() override;
    bool watching() const override { return m_watching; }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    void selectRawKeys(bool on);
    void handleKey(unsigned char code, bool press);

    xcb_connection_t *m_connection;
    int m_opcode = -1;
    bool m_watching = false;
    QList<unsigned char> m_dictationCodes;
    QList<unsigned char> m_escapeCodes;
    QList<unsigned char> m_vCodes;
    QList<unsigned char> m_controlCodes;
    QList<unsigned char> m_altCodes;
    QList<unsigned char> m_modifierCodes;
    int m_controlsDown = 0;
    int m_altsDown = 0;
};

} // namespace corvella

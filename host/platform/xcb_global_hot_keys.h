#pragma once

#include "host/platform/global_hot_keys.h"

#include <QAbstractNativeEventFilter>
#include <QHash>
#include <QList>

struct xcb_connection_t;

namespace corvella {

// Hot keys as key grabs on the X server's root window, each grabbed also with Caps Lock and Num Lock on, so
// that those never stop it working; a combination another program grabbed first is refused (BadAccess).
class XcbGlobalHotKeys final : public GlobalHotKeys, public QAbstractNativeEventFilter
{
    Q_OBJECT

public:
    // The connection is the application's own (not owned).
    explicit XcbGlobalHotKeys(xcb_connection_t *connection, QObject *parent = nullptr);
    ~XcbGlobalHotKeys() override;

    bool add(int id, quint32 keysym, quint32 modifiers) override;
    void remove(int id) override;
    bool has(int id) const override { return m_grabs.contains(id); }

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct Grab
    {
        QList<unsigned char> codes;
        quint32 modifiers = 0;
    };
    void ungrab(const Grab &grab);

    xcb_connection_t *m_connection;
    QHash<int, Grab> m_grabs;
};

} // namespace corvella

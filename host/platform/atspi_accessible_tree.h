#pragma once

#include "host/platform/accessible_tree.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QObject>

#include <optional>

namespace corvella {

// The accessibility tree over AT-SPI: the accessibility bus whose address the session bus's org.a11y.Bus
// gives, the registry's focus events while followed, and each application's objects asked directly. The
// focus is the object last reported as focused, asked again whether it still is.
class AtspiAccessibleTree final : public QObject, public AccessibleTree
{
    Q_OBJECT

public:
    // Looks for the accessibility bus on the given session bus (the process's by default), without waiting:
    // ready follows once it is known; without one the tree stays unavailable, which is logged once.
    explicit AtspiAccessibleTree(QDBusConnection session = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~AtspiAccessibleTree() override;

    bool available() const override { return m_bus.has_value(); }
    void follow() override;
    void stopFollowing() override;
    bool following() const { return m_following; }

    QCoro::Task<Focus> focus() override;
    QCoro::Task<std::optional<int>> role(AccessibleObject object) override;
    QCoro::Task<std::optional<QStringList>> interfaces(AccessibleObject object) override;
    QCoro::Task<std::optional<bool>> editable(AccessibleObject object) override;
    QCoro::Task<std::optional<AccessibleObject>> parent(AccessibleObject object) override;
    QCoro::Task<std::optional<QRect>> extents(AccessibleObject object) override;
    QCoro::Task<std::optional<int>> caretOffset(AccessibleObject object) override;
    QCoro::Task<std::optional<std::pair<int, int>>> selection(AccessibleObject object) override;
    QCoro::Task<std::optional<QRect>> characterExtents(AccessibleObject object, int offset) override;
    QCoro::Task<std::optional<QRect>> rangeExtents(AccessibleObject object, int start, int end) override;
    QCoro::Task<std::optional<QString>> text(AccessibleObject object) override;
    QCoro::Task<std::optional<int>> characterCount(AccessibleObject object) override;

Q_SIGNALS:
    // Whether the accessibility bus is there is known now.
    void ready();
    // An object reported that it took the focus.
    void focusReported();

private Q_SLOTS:
    void onStateChanged(const QDBusMessage &message);

private:
    // The reply of one call, or none when it failed or took longer than kTimeoutMs.
    QCoro::Task<std::optional<QDBusMessage>> ask(QDBusMessage call);
    QCoro::Task<std::optional<QVariant>> property(AccessibleObject object, QString interface, QString name);
    QCoro::Task<std::optional<QList<uint>>> states(AccessibleObject object);
    void registerForFocusEvents(bool on);
    QCoro::Task<> connectToAccessibilityBus(QDBusConnection session);

    std::optional<QDBusConnection> m_bus;
    bool m_following = false;
    std::optional<AccessibleObject> m_focused;
};

} // namespace corvella

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>

namespace corvella {

// Measures the dock it is given as its height and publishes that height after each frame in which it
// changed, and 0 when it leaves the window or goes away. Bind its height to what it holds:
// `DockHeightReporter { target: SideNavLayout; height: content.height }`.
class DockHeightReporter : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    // The object whose `dockHeight` receives the height.
    Q_PROPERTY(QObject *target READ target WRITE setTarget NOTIFY targetChanged)

public:
    explicit DockHeightReporter(QQuickItem *parent = nullptr);
    ~DockHeightReporter() override;

    QObject *target() const { return m_target; }
    void setTarget(QObject *target);

signals:
    void targetChanged();

protected:
    void geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void report();
    void forget();

    QPointer<QObject> m_target;
    std::optional<double> m_lastHeight;
};

} // namespace corvella

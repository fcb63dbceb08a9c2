#pragma once

#include "core/side_pages/side_nav_layout.h"
#include "core/side_pages/side_pages.h"
#include "core/side_pages/qml/side_pages_singleton.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

class MotionPreference;

// The app scope of an engine; an engine without one (a component rendered alone) gets a scope of its own.
ProviderScope &sidePagesScopeOf(QQmlEngine *engine);

// The sidebar's layout state for views. Bindings pass the collapsed flag they read, so that they are
// evaluated again when it changes: `SideNavLayout.width(window.width, fold, SideNavLayout.collapsed)`.
class SideNavLayoutSingleton : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SideNavLayout)
    QML_SINGLETON
    Q_PROPERTY(bool collapsed READ collapsed NOTIFY collapsedChanged)
    Q_PROPERTY(double dockHeight READ dockHeight WRITE setDockHeight NOTIFY dockHeightChanged)
public:
    explicit SideNavLayoutSingleton(SideNavLayout *layout, QObject *parent = nullptr);
    static SideNavLayoutSingleton *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    bool collapsed() const { return m_layout && m_layout->collapsed(); }
    double dockHeight() const { return m_layout ? m_layout->dockHeight() : 0; }
    void setDockHeight(double height);

    Q_INVOKABLE bool isRail(bool fold, double windowWidth, bool collapsed) const;
    Q_INVOKABLE double width(double windowWidth, bool fold, bool collapsed) const;
    Q_INVOKABLE void toggle();

signals:
    void collapsedChanged();
    void dockHeightChanged();

private:
    QPointer<SideNavLayout> m_layout;
};

} // namespace corvella

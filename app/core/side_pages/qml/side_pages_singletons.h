#pragma once

#include "core/side_pages/side_nav_layout.h"
#include "core/side_pages/side_pages.h"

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

// The open side pages for views, with whether pages may animate.
class SidePagesSingleton : public QObject
{
    Q_OBJECT
    QML_NAMED_ELEMENT(SidePages)
    QML_SINGLETON
    Q_PROPERTY(QVariantList open READ open NOTIFY openChanged)
    Q_PROPERTY(QString topPlace READ topPlace NOTIFY openChanged)
    Q_PROPERTY(bool topFoldsNav READ topFoldsNav NOTIFY openChanged)
    // False while the user asked for reduced motion: pages come and go without fade or slide.
    Q_PROPERTY(bool animate READ animate NOTIFY animateChanged)
public:
    SidePagesSingleton(SidePages *pages, MotionPreference *motion, QObject *parent = nullptr);
    static SidePagesSingleton *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    QVariantList open() const { return m_pages ? m_pages->openPages() : QVariantList(); }
    QString topPlace() const { return m_pages ? m_pages->topPlace() : QStringLiteral("none"); }
    bool topFoldsNav() const { return m_pages && m_pages->topFoldsNav(); }
    bool animate() const;

    Q_INVOKABLE bool closeAll();
    Q_INVOKABLE void closeGroup(const QString &group);
    Q_INVOKABLE void openInPane(const QString &location, const QString &group, const QVariant &extra = {});

signals:
    void openChanged();
    void animateChanged();

private:
    QPointer<SidePages> m_pages;
    QPointer<MotionPreference> m_motion;
};

} // namespace corvella

#pragma once

#include "core/side_pages/side_page_insets.h"
#include "router/pop_guard.h"

#include <QList>
#include <QPointer>
#include <functional>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

class SideNavLayout;

// Follows the nearest ancestor item of one type for an attached object: found again whenever the item or
// its window changes.
class AncestorTracker : public QObject
{
    Q_OBJECT
public:
    using Match = std::function<bool(QQuickItem *)>;
    AncestorTracker(QObject *attachee, Match match, QObject *parent);

    QQuickItem *found() const { return m_found; }
    QQuickItem *item() const { return m_item; }

signals:
    void foundChanged();

private:
    void resolve();

    QPointer<QQuickItem> m_item;
    QPointer<QQuickItem> m_found;
    Match m_match;
    QList<QMetaObject::Connection> m_ancestorMoves;
};

class SidePageArea;

// What a view inside a side page reads: `SidePageArea.width`, the width of the page's area, or the window's
// width outside any side page.
class SidePageAreaAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(double width READ width NOTIFY widthChanged)
    Q_PROPERTY(bool inside READ inside NOTIFY widthChanged)
public:
    explicit SidePageAreaAttached(QObject *attachee);

    double width() const;
    bool inside() const { return m_tracker->found() != nullptr; }

signals:
    void widthChanged();

private:
    void follow();

    AncestorTracker *m_tracker;
    QMetaObject::Connection m_areaWidth;
    QMetaObject::Connection m_windowWidth;
    QMetaObject::Connection m_areaActive;
};

// The content area of a routed page; while active (the page is a side page) its width is what the page's
// views lay out in.
class SidePageArea : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(SidePageAreaAttached)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
public:
    using QQuickItem::QQuickItem;
    static SidePageAreaAttached *qmlAttachedProperties(QObject *object) { return new SidePageAreaAttached(object); }

    bool active() const { return m_active; }
    void setActive(bool active);

signals:
    void activeChanged();

private:
    bool m_active = true;
};

// Where a side page's content goes: beside the sidebar and above the recording dock. Follows the sidebar's
// layout state, so that a collapse or a new dock height moves only the page's frame.
class SidePagePlacement : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool firstRoute MEMBER m_firstRoute WRITE setFirstRoute NOTIFY changed)
    Q_PROPERTY(double windowWidth MEMBER m_windowWidth WRITE setWindowWidth NOTIFY changed)
    Q_PROPERTY(bool foldNav MEMBER m_foldNav WRITE setFoldNav NOTIFY changed)
    Q_PROPERTY(double left READ left NOTIFY changed)
    Q_PROPERTY(double bottom READ bottom NOTIFY changed)
    Q_PROPERTY(double areaWidth READ areaWidth NOTIFY changed)
public:
    explicit SidePagePlacement(QObject *parent = nullptr);

    void setFirstRoute(bool first);
    void setWindowWidth(double width);
    void setFoldNav(bool fold);
    double left() const;
    double bottom() const;
    double areaWidth() const;

signals:
    void changed();

private:
    SideNavLayout *layout();
    SidePageInsets insets() const;

    QPointer<SideNavLayout> m_layout;
    bool m_firstRoute = false;
    double m_windowWidth = 0;
    bool m_foldNav = false;
};

// `PaneRoot.present`: true under a PaneRoot, the right-hand pane of a two-pane layout; such a screen leaves
// out its own back button.
class PaneRootAttached : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool present READ present NOTIFY presentChanged)
public:
    explicit PaneRootAttached(QObject *attachee);
    bool present() const { return m_tracker->found() != nullptr; }

signals:
    void presentChanged();

private:
    AncestorTracker *m_tracker;
};

class PaneRoot : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    QML_ATTACHED(PaneRootAttached)
public:
    using QQuickItem::QQuickItem;
    static PaneRootAttached *qmlAttachedProperties(QObject *object) { return new PaneRootAttached(object); }
};

// Put inside a routed page's view: while canPop is false the page refuses a guarded pop (the back action, a
// sidebar row, closing all side pages) and popRefused tells the page, which may then ask the user.
class PopGuardItem : public QQuickItem
{
    Q_OBJECT
    QML_NAMED_ELEMENT(PopGuard)
    Q_PROPERTY(bool canPop READ canPop WRITE setCanPop NOTIFY canPopChanged)
    // The key of the page the guard found itself in; empty outside a routed page.
    Q_PROPERTY(QString pageKey READ pageKey NOTIFY pageKeyChanged)
public:
    explicit PopGuardItem(QQuickItem *parent = nullptr);
    ~PopGuardItem() override;

    bool canPop() const { return m_guard->canPop(); }
    void setCanPop(bool canPop) { m_guard->setCanPop(canPop); }
    QString pageKey() const { return m_pageKey; }

signals:
    void canPopChanged();
    void popRefused();
    void pageKeyChanged();

protected:
    void componentComplete() override;
    void itemChange(ItemChange change, const ItemChangeData &value) override;

private:
    void attach();

    PopGuard *m_guard;
    QString m_pageKey;
};

} // namespace corvella

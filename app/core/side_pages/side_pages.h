#pragma once

#include "core/router/app_routes.h"
#include "providers/provider_scope.h"
#include "router/route_page.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QVariant>

namespace corvella {

class Router;

// From this window width a settings page shows inside the settings frame, beside the list.
inline constexpr double kSettingsPaneMinWindowWidth = 905;

// The side pages open on the root navigator, beside the sidebar, in the order they were opened, and the
// ways to close them. Views and the shell follow `open`, which is published after the navigator has
// finished its change (a queued call), never in the middle of it; every publication is a new list and
// notifies, even when nothing differs.
class SidePages : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QVariantList open READ openPages NOTIFY openChanged)
    Q_PROPERTY(QString topPlace READ topPlace NOTIFY openChanged)
    Q_PROPERTY(bool topFoldsNav READ topFoldsNav NOTIFY openChanged)
public:
    explicit SidePages(Router &router, QObject *parent = nullptr);

    // The last published list.
    const QList<RoutePage> &open() const { return m_open; }
    QVariantList openPages() const;
    // The place of the topmost open side page, "none" when none is open.
    QString topPlace() const;
    bool topFoldsNav() const;

    // Closes every side page from the top down. Stops at a page that is not a side page, and at a side page
    // whose guard refuses: that page is then asked by a guarded pop, so it can react, and the answer is
    // false. True when no side page remains; callers go on with their own action only then.
    Q_INVOKABLE bool closeAll();
    // Closes the topmost side pages of one group, without asking their guards; ends at the first page that
    // is not a side page of that group.
    Q_INVOKABLE void closeGroup(const QString &group);
    // Replaces the open pages of the group by the location: used where a two-pane layout shows the group.
    Q_INVOKABLE void openInPane(const QString &location, const QString &group, const QVariant &extra = {});
    // The one way a settings row opens its page: from the settings frame's width the page replaces the open
    // settings pages beside the list, in a narrower window it is pushed over whatever is open.
    Q_INVOKABLE void openSettingsPage(const QString &location, double windowWidth);
    // The one way chat views open a conversation: in a two-pane window it replaces the open chat side page
    // (so at most one is open), in a narrower one it is pushed.
    Q_INVOKABLE void openChat(const QString &location, double windowWidth, const QVariant &extra = {});

signals:
    void openChanged();

private:
    // The side pages on the root navigator as they stand now.
    QList<RoutePage> current() const;
    void schedulePublish();
    void publish();

    QPointer<Router> m_router;
    QList<RoutePage> m_open;
    bool m_publishQueued = false;
};

// Whether the chat shows its list beside the conversation: the whole window's width, not the caller's area.
inline bool chatTwoPane(double windowWidth)
{
    return windowWidth >= kTwoPaneMinWidth;
}

// Shows a note on top of the home tab: the stack goes back to "/" first, then the note's location is pushed.
void goToNote(Router &router, const QString &location);

extern const Provider<SidePages> openSidePagesProvider;

} // namespace corvella

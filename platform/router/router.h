#pragma once

#include "router/navigator_model.h"
#include "router/pop_guard.h"
#include "router/route_config.h"
#include "router/route_matcher.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include <optional>
#include <vector>

namespace corvella {

// Navigation by location. The router owns the page stacks: the root navigator's, and one per branch of the
// shell, which the shell shows as an indexed stack so that each branch keeps its pages while another is
// shown. Views only show those stacks; every decision is made here.
//
// go(location) makes the stacks show exactly that location: the route's page above its parents' pages, on
// the root navigator, or on its branch's navigator below the shell. push(location) puts the route's page
// on top of what is shown. Both run the redirect rule first; a pushed location that is redirected is gone
// to instead, so that nothing stays below a redirect's target.
class Router : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(double mediaWidth READ mediaWidth WRITE setMediaWidth NOTIFY mediaWidthChanged)
    Q_PROPERTY(corvella::NavigatorModel *rootNavigator READ rootNavigator CONSTANT)
    Q_PROPERTY(int branchCount READ branchCount CONSTANT)
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY currentBranchChanged)

public:
    explicit Router(RouterConfig config, QObject *parent = nullptr);
    ~Router() override;

    // Shows the location the platform asked for, or the initial location when it asked for nothing or "/".
    void start(const QString &platformLocation = {});
    // Builds the pages of a location beneath the root navigator's pages, covered by them, so that going there
    // later only uncovers them: the next navigation drops them, and those it shows again keep their rows and
    // views. Nothing else changes: the location, the page on top and what can be popped stay as they are.
    // Ignored while the shell is shown (its branches are in use) and for a location that does not resolve.
    void prepare(const QString &location);

    Q_INVOKABLE void go(const QString &location, const QVariant &extra = {});
    Q_INVOKABLE void push(const QString &location, const QVariant &extra = {});
    // Removes the top page of the root navigator, or else of the current branch. False when neither can pop.
    Q_INVOKABLE bool pop();
    Q_INVOKABLE bool canPop() const;
    // The guarded pop: when the page on top has a guard that refuses, the page stays and its guard is told
    // (true: the request was handled); otherwise as pop().
    Q_INVOKABLE bool maybePop();
    // Puts a guard on the page with that key (none removes it). A guard goes with its page, or when it is
    // destroyed.
    void setPopGuard(const QString &pageKey, PopGuard *guard);
    // Whether the page with that key has a guard that refuses to be popped.
    bool pageRefusesPop(const QString &pageKey) const;
    // Tells the guard of that page that a guarded pop was refused. False when the page has no refusing guard.
    bool refusePop(const QString &pageKey);
    // Shows a branch of the shell with the pages it kept; pages above the shell on the root navigator go.
    Q_INVOKABLE void goBranch(int index);
    Q_INVOKABLE corvella::NavigatorModel *branchNavigator(int index) const;
    // Called by the error page once it has been drawn: when it is still on the navigator, goes on to the
    // fallback location.
    Q_INVOKABLE void errorPageShown(const QString &pageKey);

    // Runs the redirect rule again on the current location (connect the refresh notifier here).
    void refresh();
    // Builds every page again from its route, for example after what the pages read has changed.
    void rebuildPages();

    // The location of the page on top.
    QString location() const;
    double mediaWidth() const { return m_context.mediaWidth; }
    void setMediaWidth(double width);
    NavigatorModel *rootNavigator() const { return m_root; }
    int branchCount() const { return int(m_branchNavigators.size()); }
    int currentBranch() const { return m_currentBranch; }
    // The page on top, as shown: the current branch's top page when the shell is on top.
    RoutePage topPage() const;

signals:
    void locationChanged();
    void mediaWidthChanged();
    void currentBranchChanged();
    // A different page came on top; observers report it (analytics screen views).
    void pageShown(const corvella::RoutePage &page);

private:
    struct Entry
    {
        const RouteNode *node = nullptr;
        PageKind kind = PageKind::screen;
        RouteState state;
        // What the location is while this page is on top: the whole location for the page a navigation
        // named, the matched part for the pages of its parents.
        QString location;
    };
    enum class Mode { go, push };

    void navigate(const QString &location, const QVariant &extra, Mode mode);
    void dropPrepared();
    // The location after redirects, or none for a loop or too many redirects.
    std::optional<QString> resolveRedirects(const QString &location, const QVariant &extra) const;
    void goTo(const RouteMatch &match, const QVariant &extra);
    void pushMatch(const RouteMatch &match, const QVariant &extra);
    void showError(const QString &location);
    Entry entryFor(const RouteMatch &match, const RouteMatchStep &step, const QVariant &extra, const QString &key) const;
    std::vector<Entry> entriesFor(const RouteMatch &match, size_t from, const QVariant &extra) const;
    bool shellShown() const;
    void clearBranches();
    void ensureBranch(int index);
    void setCurrentBranch(int index);
    std::vector<Entry> branchDefault(int index) const;
    RoutePage buildPage(const Entry &entry) const;
    const Entry *topEntry() const;
    void publish();
    void dropGuardsOfGonePages();

    RouterConfig m_config;
    const RouteNode *m_shellNode = nullptr;
    PageContext m_context;
    NavigatorModel *m_root;
    std::vector<NavigatorModel *> m_branchNavigators;
    std::vector<Entry> m_rootStack;
    // Pages built ahead beneath the root stack, until the next navigation.
    std::vector<Entry> m_preparedRoot;
    std::vector<std::vector<Entry>> m_branchStacks;
    int m_currentBranch = 0;
    quint64 m_pushCount = 0;
    QString m_lastLocation;
    QString m_lastTopKey;
    QHash<QString, QPointer<PopGuard>> m_popGuards;
};

} // namespace corvella

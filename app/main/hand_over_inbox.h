#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

class QQmlApplicationEngine;

namespace corvella {

class ProviderScope;
class Router;

// What other starts of the app handed over, and the link this start was given: a link of the app's scheme
// opens its in-app route once the router is past the splash; a file goes to the import; every message brings
// the window forward. Lives as a child of the engine.
class HandOverInbox : public QObject
{
    Q_OBJECT
public:
    // The engine's inbox, made on first use.
    static HandOverInbox &of(QQmlApplicationEngine &engine);

    // "corvella://<path>?<query>" as the content link "/<path>?<query>"; none for anything else.
    static std::optional<QString> contentLinkOf(const QString &appLink);

    // A message another start handed over (already checked to be one line of a link or a file: URL).
    void deliver(const QString &message);
    // The arguments this start was given: a link among them waits like a handed-over one.
    void takeStartArguments(const QStringList &arguments);
    // The app's scope exists: files go to the import from now on.
    void attachScope(ProviderScope &scope);
    // The root view is up: links open once the router has left the splash.
    void routerReady(Router &router);

private:
    explicit HandOverInbox(QQmlApplicationEngine &engine);
    void raiseWindow();
    void openPendingLink();
    void queuePendingFiles();

    QQmlApplicationEngine &m_engine;
    QPointer<ProviderScope> m_scope;
    QPointer<Router> m_router;
    std::optional<QString> m_pendingLink;
    QStringList m_pendingFiles;
};

} // namespace corvella

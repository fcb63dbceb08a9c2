#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace corvella {

class AuthSessionSource;
class SessionKeepingNotifier;

// Tells the person, once a run, when they signed in but the keychain could not store the session: the app
// goes on with the session in memory, and they will be signed out when it quits. Nothing else stores it.
class SessionKeepingNotice : public QObject
{
    Q_OBJECT
public:
    // Long enough to read two sentences; a toast's usual 4 s is not.
    static constexpr int kShowMs = 10000;

    SessionKeepingNotice(AuthSessionSource &session, SessionKeepingNotifier &keeping, QObject *parent = nullptr);

    // The notice in the current app language.
    static QString text();

signals:
    void noticeRequested(const QString &text);

private:
    void authEvent();

    QPointer<AuthSessionSource> m_session;
    QPointer<SessionKeepingNotifier> m_keeping;
    bool m_signedIn = false;
    bool m_told = false;
};

} // namespace corvella

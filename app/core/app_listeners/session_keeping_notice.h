#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

namespace corvella {

class AuthSessionSource;
class SessionKeepingNotifier;

// Tells the person, once a run, when they signed in but the keychain could not store the session: the app
// goes on with the session in memory, and they will be signed out when it quits. Nothing else stores it.
// Also once a run, when the stored sign-in could not be read because the keyring stayed locked: the app looks
// signed out, and the person learns that the keyring, not their sign-in, is the cause.
class SessionKeepingNotice : public QObject
{
    Q_OBJECT
public:
    // Long enough to read two sentences; a toast's usual 4 s is not.
    static constexpr int kShowMs = 10000;

    SessionKeepingNotice(AuthSessionSource &session, SessionKeepingNotifier &keeping, QObject *parent = nullptr);

    // The notice in the current app language.
    static QString text();
    static QString lockedText();

    // Tells what happened before the notice was made (the session is read at the start).
    void catchUp();

signals:
    void noticeRequested(const QString &text);

private:
    void authEvent();
    void keyringLockedChanged();

    QPointer<AuthSessionSource> m_session;
    QPointer<SessionKeepingNotifier> m_keeping;
    bool m_signedIn = false;
    bool m_told = false;
    bool m_toldLocked = false;
};

} // namespace corvella

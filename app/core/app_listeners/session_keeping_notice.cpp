/*
 * Decides when the person must hear that their sign-in will not last or could not be read. A
 * session event is compared with the presence of a session last seen, to pick out a fresh sign-in;
 * a keyring event leads to a message only while the keyring is locked and nobody is signed in.
 * Each path has its own flag, set before its signal, so each message goes out at most once per
 * object. The session and the notifier are held by weak pointers and checked before use.
 */
#include "core/app_listeners/session_keeping_notice.h"

#include "core/auth/session_keeping.h"
#include "core/l10n/app_localizations.h"
#include "core/router/auth_session_source.h"
#include "logging/log.h"

namespace corvella {

// m_signedIn starts from the session as it is now, so one that already exists does not count as a
// new sign-in at the first event.
SessionKeepingNotice::SessionKeepingNotice(AuthSessionSource &session, SessionKeepingNotifier &keeping, QObject *parent)
    : QObject(parent)
    , m_session(&session)
    , m_keeping(&keeping)
    , m_signedIn(session.hasCurrentSession())
{
    connect(&session, &AuthSessionSource::authEvent, this, &SessionKeepingNotice::authEvent);
    connect(&keeping, &SessionKeepingNotifier::keyringLockedChanged, this, &SessionKeepingNotice::keyringLockedChanged);
}

void SessionKeepingNotice::catchUp()
{
    // The keyring may have been found locked before the constructor connected the signal, so the
    // handler is run once by hand; m_toldLocked keeps a later signal from repeating the message.
    keyringLockedChanged();
}

QString SessionKeepingNotice::text()
{
    return l10nText(
        QStringLiteral("No keyring is available, so your sign-in can't be kept. You'll be signed out when you quit "
                       "Corvella."),
        QStringLiteral("စကားဝှက်သိမ်းတဲ့ keyring မရှိလို့ အကောင့်ဝင်ထားတာကို မှတ်မထားနိုင်ပါ။ Corvella ကို "
                       "ပိတ်လိုက်ရင် အကောင့်က ထွက်သွားပါမယ်။"));
}

QString SessionKeepingNotice::lockedText()
{
    return l10nText(
        QStringLiteral("Your keyring is locked, so Corvella can't read your sign-in. Unlock the keyring, then quit "
                       "and open Corvella again."),
        QStringLiteral("keyring ကို သော့ခတ်ထားလို့ Corvella က အကောင့်ဝင်ထားတာကို ဖတ်မရပါ။ keyring ကို ဖွင့်ပြီးရင် "
                       "Corvella ကို ပိတ်ပြီး ပြန်ဖွင့်ပါ။"));
}

void SessionKeepingNotice::keyringLockedChanged()
{
    if (!m_keeping || !m_keeping->keyringLocked() || m_toldLocked)
        return;
    // Signed in meanwhile: the session in memory is what counts now.
    if (m_session && m_session->hasCurrentSession())
        return;
    m_toldLocked = true;
    logLine(QStringLiteral("AppListeners"),
            QStringLiteral("the stored session could not be read from a locked keyring; the person is told"));
    emit noticeRequested(lockedText());
}

void SessionKeepingNotice::authEvent()
{
    if (!m_session || !m_keeping)
        return;
    // A sign-in is the change to having a session; the store of its session has been tried by then.
    const bool signedIn = m_session->hasCurrentSession();
    // Only the step from no session to a session counts: presence read as false, true, true gives
    // one sign-in, at the second event.
    const bool signedInNow = signedIn && !m_signedIn;
    // Stored before the early return, so a sign-out is remembered too and the next sign-in is seen
    // as new.
    m_signedIn = signedIn;
    // m_told stays false after a sign-in that was kept, so a later one that could not be stored is
    // still told.
    if (!signedInNow || m_keeping->kept() || m_told)
        return;
    m_told = true;
    logLine(QStringLiteral("AppListeners"),
            QStringLiteral("the session is kept in memory only; the person is told they will be signed out at quit"));
    emit noticeRequested(text());
}

} // namespace corvella

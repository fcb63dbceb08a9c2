/*
 * Remembers in the preferences which address a sign-in code went to and when, and derives from
 * that time whether the code still counts and how long a resend must wait. Reading an outdated
 * entry also removes it. Failures of the preferences are logged and not passed on, so callers see
 * at most a missing entry.
 */
#include "features/auth/pending_code_store.h"

#include "logging/exception_text.h"
#include "logging/log.h"
#include "preferences/preferences.h"

#include <algorithm>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("PendingCode");
// Ten minutes in microseconds, the unit microsBetween returns.
constexpr qint64 kValidityMicros = 600LL * 1000 * 1000;
constexpr int kResendSeconds = 60;

qint64 microsBetween(const QDateTime &from, const QDateTime &to)
{
    return (to.toMSecsSinceEpoch() - from.toMSecsSinceEpoch()) * 1000;
}

} // namespace

bool pendingCodeStillValid(const QDateTime &sentAt, const QDateTime &now)
{
    const qint64 age = microsBetween(sentAt, now);
    // A code sent exactly 600 seconds ago is already invalid, and so is one dated in the future,
    // as after the clock was set back.
    return age >= 0 && age < kValidityMicros;
}

int resendSecondsLeft(const QDateTime &sentAt, const QDateTime &now)
{
    // Whole seconds, truncated toward zero (a sent-at in the future counts as no time elapsed).
    const qint64 elapsed = (now.toMSecsSinceEpoch() - sentAt.toMSecsSinceEpoch()) / 1000;
    // Sent 12.9 seconds ago, 12 have elapsed and 48 are left. A sent-at 30 seconds ahead would
    // give 90, which the clamp cuts to 60.
    return int(std::clamp<qint64>(kResendSeconds - elapsed, 0, kResendSeconds));
}

QString formatCountdown(int seconds)
{
    const int value = qMax(0, seconds);
    // 65 seconds become "1:05"; only the seconds are padded.
    return QStringLiteral("%1:%2").arg(value / 60).arg(value % 60, 2, 10, QLatin1Char('0'));
}

bool isGmailAddress(const QString &address)
{
    const QString lower = address.trimmed().toLower();
    // The @ is part of the match, so a longer domain that merely ends in gmail.com does not count.
    return lower.endsWith(QLatin1String("@gmail.com")) || lower.endsWith(QLatin1String("@googlemail.com"));
}

PendingCodeStore::PendingCodeStore(Preferences &preferences, Now now)
    : m_preferences(preferences)
    , m_now(std::move(now))
{
}

QDateTime PendingCodeStore::now() const
{
    // An empty clock function means the system time.
    return m_now ? m_now() : QDateTime::currentDateTime();
}

void PendingCodeStore::save(const QString &email, std::optional<QDateTime> sentAt)
{
    try {
        const qint64 millis = (sentAt ? *sentAt : now()).toMSecsSinceEpoch();
        if (!m_preferences.setString(emailKey, email) || !m_preferences.setInt(sentAtKey, millis))
            logLine(kTag, QStringLiteral("save failed: preferences not written"));
    } catch (...) {
        logLine(kTag, QStringLiteral("save failed: ") + currentExceptionText());
    }
}

std::optional<PendingEmailCode> PendingCodeStore::read()
{
    std::optional<QString> email;
    std::optional<qint64> millis;
    try {
        email = m_preferences.getString(emailKey);
        millis = m_preferences.getInt(sentAtKey);
    } catch (...) {
        logLine(kTag, QStringLiteral("read failed: ") + currentExceptionText());
        return std::nullopt;
    }
    // Both values are needed; half an entry counts as none.
    if (!email || email->isEmpty() || !millis)
        return std::nullopt;
    const QDateTime sentAt = QDateTime::fromMSecsSinceEpoch(*millis);
    if (!pendingCodeStillValid(sentAt, now())) {
        clear();
        return std::nullopt;
    }
    return PendingEmailCode{*email, sentAt};
}

void PendingCodeStore::clear()
{
    try {
        // Both removals run before either result is looked at, so a refused first one does not
        // leave the second undone.
        const bool removedEmail = m_preferences.remove(emailKey);
        const bool removedSentAt = m_preferences.remove(sentAtKey);
        if (!removedEmail || !removedSentAt)
            logLine(kTag, QStringLiteral("clear failed: preferences not written"));
    } catch (...) {
        logLine(kTag, QStringLiteral("clear failed: ") + currentExceptionText());
    }
}

} // namespace corvella

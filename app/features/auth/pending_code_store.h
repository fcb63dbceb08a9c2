#pragma once

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

namespace corvella {

class Preferences;

// A code e-mailed for sign-in that may still be used.
struct PendingEmailCode
{
    QString email;
    QDateTime sentAt;
};

// A code is good for ten minutes: valid while 0 <= now - sentAt < 600 s. A sent-at in the future (the clock
// moved back) is not valid.
bool pendingCodeStillValid(const QDateTime &sentAt, const QDateTime &now);

// Seconds until a new code may be asked for: 60 minus the whole seconds elapsed since sentAt, within 0..60.
int resendSecondsLeft(const QDateTime &sentAt, const QDateTime &now);
// "m:ss": 60 -> "1:00", 5 -> "0:05".
QString formatCountdown(int seconds);
// Whether the address is a Gmail one (gmail.com or googlemail.com), ignoring case and surrounding spaces.
bool isGmailAddress(const QString &address);

// The last code sent, kept in preferences so that a login screen built again within its ten minutes (after
// the app was quit on the code screen) reopens the code screen.
class PendingCodeStore
{
public:
    using Now = std::function<QDateTime()>;

    static inline const QString emailKey = QStringLiteral("auth_pending_email");
    static inline const QString sentAtKey = QStringLiteral("auth_pending_sent_at");

    explicit PendingCodeStore(Preferences &preferences, Now now = {});

    // Never fails; a failed write is logged.
    void save(const QString &email, std::optional<QDateTime> sentAt = std::nullopt);
    // The pending code while it is valid. An expired one is removed; a missing or empty address or a missing
    // sent-at gives none and leaves the keys as they are.
    std::optional<PendingEmailCode> read();
    void clear();

private:
    QDateTime now() const;

    Preferences &m_preferences;
    Now m_now;
};

} // namespace corvella

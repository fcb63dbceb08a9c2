#pragma once

#include <QDateTime>
#include <QString>

namespace corvella {

// The event of a sign-in: "sign_up" when the account was made within a minute of now (either way, for a clock
// a little off), else "login"; "login" too when the creation time does not parse.
QString signInEventName(const QString &createdAt, const QDateTime &now);

} // namespace corvella

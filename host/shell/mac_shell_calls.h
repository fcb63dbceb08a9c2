#pragma once

#include <QPointer>
#include <QString>
#include <QVariant>

#include <QCoro/QCoroTask>

#include <optional>

namespace corvella {

class MacShell;

// The answers to the app's calls on the shell channel, one method at a time. Arguments are read leniently
// (shell_arguments.h); a method outside the channel's table is not implemented.
class MacShellCalls
{
public:
    static QCoro::Task<QVariant> answer(QPointer<MacShell> shell, QString method, QVariant argument);

private:
    // The calls answered at once; none for a method answered later or not known.
    static std::optional<QVariant> answerNow(MacShell &shell, const QString &method, const QVariant &argument);
    static std::optional<QVariant> answerDictation(MacShell &shell, const QString &method, const QVariant &argument);
    static std::optional<QVariant> answerSettings(MacShell &shell, const QString &method, const QVariant &argument);
};

} // namespace corvella

#pragma once

#include "features/shell/commands/shell_command_target.h"

#include <QObject>
#include <QString>

#include <functional>

namespace corvella {

// Carries out the commands of the host's menu, the command palette and the window's shortcuts, all given as
// short ids. Lives as long as the shell: a command that arrives after the shell has gone reaches nothing.
class ShellCommandDispatcher : public QObject
{
    Q_OBJECT
public:
    // The full sidebar can fold from this window width on.
    static constexpr double kToggleSidebarMinWidth = 905;

    // The target outlives the dispatcher.
    explicit ShellCommandDispatcher(ShellCommandTarget &target, QObject *parent = nullptr);

    // An id the dispatcher does not know does nothing, without a message.
    Q_INVOKABLE void run(const QString &id);

private:
    // Runs the command once every side page has closed; nothing when one refuses.
    void afterSidePagesClose(const std::function<void()> &command);

    ShellCommandTarget &m_target;
};

} // namespace corvella

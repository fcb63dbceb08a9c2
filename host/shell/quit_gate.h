#pragma once

#include <QObject>

namespace corvella {

class MacShell;

// Turns every request of the application to end (the app's Quit command, the desktop's) into the shell's
// quit question: the process ends only once the shell approves.
class QuitGate : public QObject
{
    Q_OBJECT
public:
    // Watches the application object; the shell is not owned.
    explicit QuitGate(MacShell &shell, QObject *parent = nullptr);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MacShell &m_shell;
};

} // namespace corvella

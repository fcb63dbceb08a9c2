#include "host/shell/quit_gate.h"

#include "host/shell/mac_shell.h"

#include <QCoreApplication>
#include <QEvent>

namespace corvella {

QuitGate::QuitGate(MacShell &shell, QObject *parent)
    : QObject(parent)
    , m_shell(shell)
{
    qApp->installEventFilter(this);
    // Approved: the event loop ends as it is, without closing (and so hiding) the windows once more.
    connect(&shell, &MacShell::quitApproved, this, [] { QCoreApplication::exit(0); });
}

bool QuitGate::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != qApp || event->type() != QEvent::Quit)
        return false;
    m_shell.requestQuit();
    return true;
}

} // namespace corvella

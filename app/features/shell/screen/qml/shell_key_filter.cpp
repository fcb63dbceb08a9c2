/*
 * Watches the key presses of the window the item currently sits in, by installing itself as an
 * event filter there and moving along when the item changes windows. A plain key press is first
 * checked against the item with the focus, then offered to the shell state, whose answer decides
 * whether the press stops here. Without a state, or while the item is hidden, presses pass through
 * untouched.
 */
#include "features/shell/screen/qml/shell_key_filter.h"

#include "features/shell/screen/shell_screen_state.h"

#include <QKeyEvent>
#include <QQuickWindow>

namespace corvella {

ShellKeyFilter::ShellKeyFilter(QQuickItem *parent)
    : QQuickItem(parent)
{
}

ShellKeyFilter::~ShellKeyFilter()
{
    if (m_window)
        m_window->removeEventFilter(this);
}

bool ShellKeyFilter::isTyping(const QQuickItem *focused)
{
    // Types are matched by class name because these Qt Quick classes have no public header;
    // controls derived from them, such as TextField and TextArea, match as well.
    for (const QQuickItem *item = focused; item; item = item->parentItem()) {
        if (item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))
            return true;
    }
    return false;
}

bool ShellKeyFilter::focusReachesShell(const QQuickItem *focused, const QQuickItem *shell)
{
    if (!focused || !shell)
        return true;
    return shell->isAncestorOf(focused) || focused == shell || focused->isAncestorOf(shell);
}

void ShellKeyFilter::itemChange(ItemChange change, const ItemChangeData &value)
{
    QQuickItem::itemChange(change, value);
    if (change != ItemSceneChange)
        return;
    // The old window has to lose the filter before the pointer moves on, or it would keep sending
    // its keys here. The new window is null when the item leaves a scene.
    if (m_window)
        m_window->removeEventFilter(this);
    m_window = value.window;
    if (m_window)
        m_window->installEventFilter(this);
}

bool ShellKeyFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !m_state || !isVisible())
        return QQuickItem::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // Combinations such as Ctrl+Space stay with the window's shortcuts and views. Shift is not in
    // the mask, so Shift+Space still goes on to the recorder check.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    QQuickItem *focused = m_window ? m_window->activeFocusItem() : nullptr;
    if (!focusReachesShell(focused, parentItem()))
        return false;
    // Returning true ends the delivery of the key press, so the focused view never sees it.
    return m_state->recorderKey(key->key(), isTyping(focused));
}

} // namespace corvella

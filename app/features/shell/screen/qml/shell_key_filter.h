#pragma once

#include "features/shell/screen/shell_screen_state.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

namespace corvella {

// Gives the shell's recorder keys (Space, Escape) a look at every key press of the window before the focused
// view does, without ever taking the focus itself: what the shell handles goes no further, everything else
// reaches its view as usual.
class ShellKeyFilter : public QQuickItem
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(corvella::ShellScreenState *state MEMBER m_state)
public:
    explicit ShellKeyFilter(QQuickItem *parent = nullptr);
    ~ShellKeyFilter() override;

    // Whether the item with the keyboard focus is a text field or lies inside one.
    static bool isTyping(const QQuickItem *focused);
    // Whether the keys go to the shell: the focus is inside it, or on what holds it (nothing in particular has
    // the focus). A dialog, a menu or a page over the shell keeps its keys.
    static bool focusReachesShell(const QQuickItem *focused, const QQuickItem *shell);

protected:
    void itemChange(ItemChange change, const ItemChangeData &value) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPointer<ShellScreenState> m_state;
    QPointer<QQuickWindow> m_window;
};

} // namespace corvella

#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

// The pop-up menus on screen, oldest first, as AppMenu reports them. A menu left open while the app is
// in the background would still be there, stale, when the user comes back; whoever watches the app's
// lifecycle closes them through here. Dialogs and sheets never register, so they stay.
class OpenMenus : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // The process's registry: every engine's AppMenu reports to the same one.
    static OpenMenus &instance();
    static OpenMenus *create(QQmlEngine *, QJSEngine *);

    Q_INVOKABLE void opened(QObject *menu);
    Q_INVOKABLE void closed(QObject *menu);
    // Closes every open menu, the newest first, so that a menu opened from another goes before its parent.
    Q_INVOKABLE void closeAll();
    int count() const;

private:
    explicit OpenMenus(QObject *parent = nullptr) : QObject(parent) {}
    void prune();

    QList<QPointer<QObject>> m_menus;
};

} // namespace corvella

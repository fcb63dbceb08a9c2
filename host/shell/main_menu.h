#pragma once

#include "host/shell/main_menu_model.h"
#include "host/shell/seams/shell_menus.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>

#include <functional>

class QQmlComponent;
class QQmlEngine;
class QWindow;

namespace corvella {

class MacShell;

// The main window's menu bar: the app's commands (sent as "menu" after the window comes forward), the Edit
// commands (sent on the edit channel, the window left as it is), Settings, Quit and Minimise. The bar is built
// again only when its rebuild key changes; it goes on the app's window as a Qt Quick menu bar, with the keys of
// its commands, in place of the shell screen's own.
class MainMenu : public QObject, public ShellMenus
{
    Q_OBJECT
    // In the form of the shell screen's menu bar: [{title, items: [{title, shortcut, command, enabled,
    // separator}]}].
    Q_PROPERTY(QVariantList menus READ menus NOTIFY menusChanged)
    // The keys bound while the bar is on the window: [{sequence, command}].
    Q_PROPERTY(QVariantList shortcuts READ shortcuts NOTIFY menusChanged)

public:
    // checkForUpdates is the updater's own check; without one the menu offers none.
    explicit MainMenu(QString appName, std::function<void()> checkForUpdates = {}, QObject *parent = nullptr);

    // Once, after the shell is made; the shell is not owned.
    void bind(MacShell &shell);

    void install() override;
    // The Edit items are made pointing at the edit channel, so there is nothing to redirect.
    void retargetEditMenu() override { }

    QList<MainMenuSection> sections() const { return m_sections; }
    QVariantList menus() const;
    QVariantList shortcuts() const;

    // Runs the command of a shown and enabled entry; anything else does nothing.
    Q_INVOKABLE void choose(const QString &command);

    // Starts compiling the bar's view on the engine's loader thread, so that attachTo finds it ready instead of
    // waiting for that thread while the window is first shown. Optional; the engine owns what it makes.
    void compileAhead(QQmlEngine &engine);

public slots:
    // Puts the bar on the app's window (an ApplicationWindow of the app's engine); once. While the bar's view
    // is still compiling ahead, it goes on once that is through, so that the window's first frame does not
    // wait for the loader thread.
    void attachTo(QWindow *window);

signals:
    void menusChanged();

private:
    bool offers(const QString &command) const;
    // Makes the bar from the component and puts it on the window.
    void putBarOn(QWindow &window, QQmlComponent &component);

    QString m_appName;
    std::function<void()> m_checkForUpdates;
    QPointer<MacShell> m_shell;
    QPointer<QWindow> m_window;
    QPointer<QObject> m_bar;
    QPointer<QQmlComponent> m_compiledAhead;
    QString m_key;
    QList<MainMenuSection> m_sections;
};

} // namespace corvella

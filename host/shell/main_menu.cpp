/*
 * Turns the menu model into data a Qt Quick menu bar can show, puts that bar on the window and
 * carries out the commands chosen from it. install rebuilds the sections from the shell and emits
 * menusChanged, which tells the bar to read menus and shortcuts again. choose checks a command
 * against those same sections and then routes it by its prefix. bind has to come first, since
 * install and choose do nothing without a shell.
 */
#include "host/shell/main_menu.h"

#include "host/shell/mac_shell.h"
#include "host_channels/host_channel.h"
#include "host_channels/host_channel_error.h"
#include "logging/log.h"

#include <QKeySequence>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QWindow>

namespace corvella {

namespace {

const QString menuTag = QStringLiteral("MainMenu");
const QString menuPrefix = QStringLiteral("menu:");
const QString editPrefix = QStringLiteral("edit:");

QUrl barViewUrl()
{
    return QUrl(QStringLiteral("qrc:/qt/qml/Corvella/Host/HostMenuBar.qml"));
}

// Both parameters are taken by value: the coroutine keeps its own copies while it is suspended,
// after the caller's temporary text is gone.
QCoro::Task<> sendEdit(QPointer<HostChannel> channel, QString method)
{
    if (!channel)
        co_return;
    try {
        QCoro::Task<QVariant> sending = channel->invoke(method, QVariant());
        co_await std::move(sending);
    } catch (const std::exception &failure) {
        // An app that does not take edit commands yet loses this one; the field keeps its own keys.
        logLine(menuTag, method + QStringLiteral(" was not taken: ") + QString::fromUtf8(failure.what()));
    }
}

// A menu ends at its last item, not at a line.
QVariantList menuItems(const QList<MainMenuEntry> &entries)
{
    QVariantList items;
    for (const MainMenuEntry &entry : entries) {
        // The key text is in the platform's native form, for display only; shortcuts() hands out
        // the portable form for binding.
        items.append(QVariantMap{
            {QStringLiteral("title"), entry.title},
            {QStringLiteral("shortcut"), QKeySequence(entry.shortcut).toString(QKeySequence::NativeText)},
            {QStringLiteral("command"), entry.command},
            {QStringLiteral("enabled"), entry.enabled},
            {QStringLiteral("separator"), entry.separator},
        });
    }
    // The View menu is built with a separator at its end, which is dropped here. The loop also
    // handles several in a row, and a list of nothing but separators becomes empty.
    while (!items.isEmpty() && items.constLast().toMap().value(QStringLiteral("separator")).toBool())
        items.removeLast();
    return items;
}

} // namespace

MainMenu::MainMenu(QString appName, std::function<void()> checkForUpdates, QObject *parent)
    : QObject(parent)
    , m_appName(appName.isEmpty() ? QStringLiteral("Corvella") : std::move(appName))
    , m_checkForUpdates(std::move(checkForUpdates))
{
}

void MainMenu::bind(MacShell &shell)
{
    m_shell = &shell;
}

void MainMenu::install()
{
    if (!m_shell)
        return;
    // The key contains its joining bars even when every label is empty, so it never equals the
    // initial empty m_key and the first install builds the menu. The app name and the updater are
    // left out of it because they are fixed at construction.
    const QString key = mainMenuKey(*m_shell);
    if (key == m_key)
        return;
    m_key = key;
    // Replaced before the signal, so that a reader reacting to it gets the new sections.
    m_sections = mainMenuSections(*m_shell, m_appName, bool(m_checkForUpdates));
    emit menusChanged();
}

QVariantList MainMenu::menus() const
{
    QVariantList menus;
    for (const MainMenuSection &section : m_sections)
        menus.append(QVariantMap{{QStringLiteral("title"), section.title},
                                 {QStringLiteral("items"), menuItems(section.entries)}});
    return menus;
}

QVariantList MainMenu::shortcuts() const
{
    QVariantList keys;
    for (const MainMenuSection &section : m_sections) {
        for (const MainMenuEntry &entry : section.entries) {
            // A dimmed entry gives up its key as well: signed out, Settings is shown but Ctrl+, is
            // not bound.
            if (entry.enabled && !entry.separator && !entry.keyIsHint && !entry.shortcut.isEmpty())
                keys.append(QVariantMap{{QStringLiteral("sequence"), entry.shortcut},
                                        {QStringLiteral("command"), entry.command}});
        }
    }
    return keys;
}

bool MainMenu::offers(const QString &command) const
{
    for (const MainMenuSection &section : m_sections) {
        for (const MainMenuEntry &entry : section.entries) {
            // Separators are enabled and have an empty command, so without the first test an empty
            // command would count as offered.
            if (!entry.separator && entry.enabled && entry.command == command)
                return true;
        }
    }
    return false;
}

void MainMenu::choose(const QString &command)
{
    if (!m_shell || !offers(command))
        return;
    if (command.startsWith(menuPrefix)) {
        m_shell->showWindow();
        // The prefix is cut off: "menu:map.fit" is sent as "menu" with "map.fit".
        m_shell->send(QStringLiteral("menu"), command.mid(menuPrefix.size()));
    } else if (command.startsWith(editPrefix)) {
        QCoro::connect(sendEdit(m_shell->editChannel(), command.mid(editPrefix.size())), this, [] {});
    } else if (command == QLatin1String("app:quit")) {
        m_shell->requestQuit();
    } else if (command == QLatin1String("app:minimise")) {
        // Null until attachTo has been given a window, and again once that window is destroyed.
        if (m_window)
            m_window->showMinimized();
    } else if (command == QLatin1String("app:checkUpdates") && m_checkForUpdates) {
        m_checkForUpdates();
    }
}

void MainMenu::compileAhead(QQmlEngine &engine)
{
    if (!m_compiledAhead)
        m_compiledAhead = new QQmlComponent(&engine, barViewUrl(), QQmlComponent::Asynchronous, &engine);
}

void MainMenu::attachTo(QWindow *window)
{
    // The guarded pointer clears when the bar goes with its window, after which another window can
    // be given one.
    if (!window || m_bar)
        return;
    // Kept before the checks below, so Minimise works even for a window that takes no bar.
    m_window = window;
    QQmlEngine *engine = qmlEngine(window);
    if (!engine || window->metaObject()->indexOfProperty("menuBar") < 0) {
        logLine(menuTag, QStringLiteral("the window takes no menu bar"));
        return;
    }
    QQmlComponent *ahead = m_compiledAhead.data();
    // A component can only serve the engine it was made for, hence the comparison.
    if (ahead && ahead->engine() == engine && ahead->isLoading()) {
        QPointer<QWindow> target(window);
        // The window may close before the compile ends, so it is held by a guarded pointer. The
        // test of m_bar matters when attachTo was called twice meanwhile: both connections fire,
        // and only the first makes a bar.
        connect(ahead, &QQmlComponent::statusChanged, this, [this, target, ahead](QQmlComponent::Status status) {
            // A failed compile is logged with its errors.
            if (status != QQmlComponent::Loading && !m_bar && target)
                putBarOn(*target, *ahead);
        });
        return;
    }
    if (ahead && ahead->engine() == engine && ahead->isReady()) {
        putBarOn(*window, *ahead);
        return;
    }
    // Reached when nothing was compiled ahead, when it was for another engine, or when that
    // compile failed; the view is then compiled on the spot.
    QQmlComponent compiledHere(engine, barViewUrl());
    putBarOn(*window, compiledHere);
}

void MainMenu::putBarOn(QWindow &window, QQmlComponent &component)
{
    // hostMenu is set during creation, so the view's bindings find it at their first evaluation.
    QObject *bar =
        component.createWithInitialProperties({{QStringLiteral("hostMenu"), QVariant::fromValue<QObject *>(this)}});
    if (!bar) {
        logLine(menuTag, QStringLiteral("the menu bar was not made: ") + component.errorString());
        return;
    }
    // The created object belongs to the caller; as a child of the window it is deleted along with
    // it.
    bar->setParent(&window);
    m_bar = bar;
    window.setProperty("menuBar", QVariant::fromValue(bar));
}

} // namespace corvella

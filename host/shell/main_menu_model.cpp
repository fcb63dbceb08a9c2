/*
 * Builds the menu bar's sections as plain data from the shell's present state, without touching
 * any window. Small helpers make the entries and put the command prefix on them, one function
 * makes each larger menu, and mainMenuSections puts them in order and drops the empty ones.
 * mainMenuKey condenses the state that was read into a text, by which the caller decides whether
 * to build again. The builders and the key therefore have to be changed together.
 */
#include "host/shell/main_menu_model.h"

#include "host/shell/mac_shell.h"

#include <QStringList>

namespace corvella {

namespace {

// Makes an entry whose command goes to the app: the id "record" becomes "menu:record". The English
// text is read as UTF-8 because some titles hold "…"; label keys, shortcuts and ids are plain
// ASCII.
MainMenuEntry appCommand(const MacShell &shell, const char *label, const char *english, const char *keys,
                         const char *id)
{
    return {shell.text(QString::fromLatin1(label), QString::fromUtf8(english)), QString::fromLatin1(keys),
            QStringLiteral("menu:") + QString::fromLatin1(id)};
}

// Title and command stay empty and enabled stays true, so code that walks the entries has to test
// separator itself.
MainMenuEntry menuSeparator()
{
    MainMenuEntry entry;
    entry.separator = true;
    return entry;
}

MainMenuSection applicationMenu(const MacShell &shell, const QString &appName, bool updaterAvailable)
{
    MainMenuSection menu{appName, {}};
    MainMenuEntry settings = appCommand(shell, "menuSettings", "Settings…", "Ctrl+,", "settings");
    // Dimming also takes the key away, since only enabled entries have their shortcuts bound.
    settings.enabled = shell.signedIn();
    menu.entries.append(settings);
    // Without an updater the menu is just Settings, a separator and Quit.
    if (updaterAvailable)
        menu.entries.append({shell.text(QStringLiteral("menuCheckUpdates"), QStringLiteral("Check for Updates…")),
                             QString(), QStringLiteral("app:checkUpdates")});
    menu.entries.append(menuSeparator());
    menu.entries.append({shell.text(QStringLiteral("quit"), QStringLiteral("Quit Corvella")), QStringLiteral("Ctrl+Q"),
                         QStringLiteral("app:quit")});
    return menu;
}

MainMenuSection fileMenu(const MacShell &shell)
{
    // The item reads Stop while a recording runs and still sends "record": the app finishes it then.
    MainMenuEntry record = shell.isRecording() ? appCommand(shell, "stop", "Stop", "Ctrl+R", "record")
                                               : appCommand(shell, "record", "Record", "Ctrl+R", "record");
    // Needs no test for being signed in: mainMenuSections adds this menu only then.
    return {shell.text(QStringLiteral("menuFile"), QStringLiteral("File")),
            {record, appCommand(shell, "quickNote", "Quick Note", "Ctrl+N", "quickNote")}};
}

MainMenuEntry editCommand(const MacShell &shell, const char *label, const char *english, const char *keys,
                          const char *method)
{
    MainMenuEntry entry{shell.text(QString::fromLatin1(label), QString::fromUtf8(english)), QString::fromLatin1(keys),
                        QStringLiteral("edit:") + QString::fromLatin1(method)};
    // Delete has no key, so it is not marked; the other Edit commands are, which keeps their keys
    // out of the window's bound shortcuts.
    entry.keyIsHint = !entry.shortcut.isEmpty();
    return entry;
}

MainMenuSection editMenu(const MacShell &shell)
{
    MainMenuSection menu{shell.text(QStringLiteral("menuEdit"), QStringLiteral("Edit")),
                         {editCommand(shell, "menuUndo", "Undo", "Ctrl+Z", "undo"),
                          editCommand(shell, "menuRedo", "Redo", "Ctrl+Shift+Z", "redo"), menuSeparator(),
                          editCommand(shell, "menuCut", "Cut", "Ctrl+X", "cut"),
                          editCommand(shell, "menuCopy", "Copy", "Ctrl+C", "copy"),
                          editCommand(shell, "menuPaste", "Paste", "Ctrl+V", "paste"),
                          // The app's fields hold plain text only, so both pastes are one.
                          editCommand(shell, "menuPastePlain", "Paste as Plain Text", "Ctrl+Shift+V", "paste"),
                          editCommand(shell, "menuDelete", "Delete", "", "delete"),
                          editCommand(shell, "menuSelectAll", "Select All", "Ctrl+A", "selectAll")}};
    // Search Notes is the one app command in this menu: it goes out as "menu:palette", brings the
    // window forward, and has its key bound rather than hinted. The rest of the menu stays when
    // signed out.
    if (shell.signedIn()) {
        menu.entries.append(menuSeparator());
        menu.entries.append(appCommand(shell, "menuSearchNotes", "Search Notes", "Ctrl+K", "palette"));
    }
    return menu;
}

// The entries for an open map, placed at the top of the View menu. The block ends with a separator
// because the sidebar item follows it directly.
QList<MainMenuEntry> mapBlock(const MacShell &shell)
{
    QList<MainMenuEntry> block{appCommand(shell, "menuMapZoomIn", "Zoom In", "Ctrl+=", "map.zoomIn"),
                               appCommand(shell, "menuMapZoomOut", "Zoom Out", "Ctrl+-", "map.zoomOut"),
                               appCommand(shell, "menuMapFit", "Fit Map", "Ctrl+0", "map.fit"),
                               appCommand(shell, "menuMapActual", "Actual Size", "Ctrl+Shift+0", "map.actual"),
                               menuSeparator(),
                               appCommand(shell, "menuMapFind", "Find on Map", "Ctrl+F", "map.find")};
    // Present only while the shell reports that the map folds, so this flag is part of mainMenuKey
    // too.
    if (shell.mapFold())
        block.append(appCommand(shell, "menuMapFold", "Open or Fold All Topics", "Ctrl+E", "map.fold"));
    block.append(appCommand(shell, "menuMapControls", "Map Controls…", "Ctrl+/", "map.controls"));
    block.append(menuSeparator());
    return block;
}

MainMenuSection viewMenu(const MacShell &shell)
{
    MainMenuSection menu{shell.text(QStringLiteral("menuView"), QStringLiteral("View")), {}};
    // The section is returned without entries, and mainMenuSections then removes it.
    if (!shell.signedIn())
        return menu;
    if (shell.mapOpen())
        menu.entries.append(mapBlock(shell));
    // The separator at the end remains in the sections; it is taken off only when the items are
    // prepared for the bar.
    menu.entries.append({appCommand(shell, "menuSidebar", "Hide Sidebar", "Ctrl+Alt+S", "toggleSidebar"),
                         menuSeparator(), appCommand(shell, "menuBack", "Back", "Ctrl+[", "back"), menuSeparator(),
                         appCommand(shell, "menuHome", "Home", "Ctrl+1", "home"),
                         appCommand(shell, "menuNotes", "Notes", "Ctrl+2", "notes"),
                         appCommand(shell, "menuTodo", "To-do", "Ctrl+3", "todo"),
                         appCommand(shell, "menuAskAi", "Ask AI", "Ctrl+4", "askAi"), menuSeparator(),
                         appCommand(shell, "menuMapAllNotes", "How Your Notes Connect", "Ctrl+Shift+M", "map.allNotes"),
                         menuSeparator()});
    return menu;
}

} // namespace

QList<MainMenuSection> mainMenuSections(const MacShell &shell, const QString &appName, bool updaterAvailable)
{
    QList<MainMenuSection> sections{applicationMenu(shell, appName, updaterAvailable)};
    // The File menu always has two entries, so the removal of empty menus below would not catch
    // it; it has to be left out here.
    if (shell.signedIn())
        sections.append(fileMenu(shell));
    sections.append(editMenu(shell));
    sections.append(viewMenu(shell));
    // Minimise is the host's own command and has no key, so it is reached through the menu only.
    sections.append({shell.text(QStringLiteral("menuWindow"), QStringLiteral("Window")),
                     {{shell.text(QStringLiteral("menuMinimise"), QStringLiteral("Minimise")), QString(),
                       QStringLiteral("app:minimise")}}});
    // In practice this concerns the View menu when signed out; the other menus always have
    // entries.
    sections.removeIf([](const MainMenuSection &section) { return section.entries.isEmpty(); });
    return sections;
}

// Whatever shell state the builders come to read has to be added here as well, or a change in it
// will not lead to a rebuild. The label count stands for the label set as a whole: it shows when
// labels arrive, not when one is reworded.
QString mainMenuKey(const MacShell &shell)
{
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    const QVariantMap labels = shell.labels();
    // Signed in with no recording or map and 40 labels, this gives for example
    // "true|false|false|false|File|Hide Sidebar|40". A label that is absent leaves its place
    // empty, so the other fields keep their positions.
    return QStringList{flag(shell.signedIn()),
                       flag(shell.isRecording()),
                       flag(shell.mapOpen()),
                       flag(shell.mapFold()),
                       labels.value(QStringLiteral("menuFile")).toString(),
                       labels.value(QStringLiteral("menuSidebar")).toString(),
                       QString::number(labels.size())}
        .join(QLatin1Char('|'));
}

} // namespace corvella

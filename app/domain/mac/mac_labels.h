#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <utility>

namespace corvella {

class AppLocalizations;

// Every text the host program shows (its menus, the menu-bar popover, the recording bar, the meeting prompts
// and the dictation overlay), keyed as the host looks them up and kept in one fixed order, so that two builds
// can be compared by their joined texts. Placeholders in braces ("{app}", "{key}", ...) are the host's to fill.
class MacLabels
{
public:
    void add(QString key, QString text) { m_entries.append({std::move(key), std::move(text)}); }

    int size() const { return int(m_entries.size()); }
    QStringList keys() const;
    QString text(const QString &key) const;
    // All texts in order joined by "|": two builds with the same join show the host the same words.
    QString joined() const;
    // What "labels" carries.
    QVariantMap toMap() const;

private:
    QList<std::pair<QString, QString>> m_entries;
};

// The host's texts in the language of l10n. "menuSidebar" names what the menu item would do: show the sidebar
// while it is collapsed, else hide it. Keys and shortcuts are named in this desktop's words.
MacLabels macLabels(const AppLocalizations &l10n, bool sidebarCollapsed);

} // namespace corvella

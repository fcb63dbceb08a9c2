#pragma once

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

// The sidebar entry that shows as selected.
enum class SideNavPlace { home, notes, folder, todo, chat, dictation, translate, more };

// The shell's branches, in tab order.
enum SideNavBranch { homeBranch = 0, notesBranch = 1, chatBranch = 2, fourthBranch = 3 };

// A side page's place ("chat", "more", "translate", "dictation") wins; otherwise the notes branch shows its
// view (to-dos, a folder or all notes) and the other branches their own entry.
SideNavPlace selectedSideNavPlace(const QString &sidePlace, int branch, bool notesTodo, const QString &notesFolderId);
// The sidebar stands on the notes list itself: the notes branch with no side page over it.
bool sideNavOnNotesRoot(const QString &sidePlace, int branch);

struct SideNavFolder
{
    QString id;
    QString name;
    std::optional<QString> colorKey;
    std::optional<QString> iconKey;
};

// What the rows are made from.
struct SideNavInputs
{
    int branch = homeBranch;
    QString sidePlace = QStringLiteral("none");
    bool notesTodo = false;
    QString notesFolderId;
    // Remote configuration.
    bool dictationEnabled = false;
    bool communityIsTab = false;
    bool learnEnabled = false;
    // The fourth branch as the shell names it.
    QString fourthLabel;
    QString fourthGlyph;
    QList<SideNavFolder> folders;
    // Counts are shown only when they were counted on the server.
    bool countsExact = false;
    int totalNotes = 0;
    QHash<QString, int> folderCounts;
    int openTodos = 0;
};

// One entry of the sidebar: a row, a rail button or a section label.
struct SideNavEntry
{
    enum class Kind { row, section };
    Kind kind = Kind::row;
    // What a tap does: "home", "notes", "todo", "chat", "dictation", "translate", "fourth", "learn" or
    // "folder:" and the folder's id; a section's name ("folders", "more").
    QString action;
    QString label;
    // The glyph's name under the sidebar's icons ("house-simple"); drawn filled when selected.
    QString glyph;
    // A folder's colour as ARGB; 0 for rows drawn in the sidebar's ink.
    quint32 tint = 0;
    bool selected = false;
    std::optional<int> count;
    bool nested = false;

    QVariantMap toVariantMap() const;
    bool operator==(const SideNavEntry &) const = default;
};

// The full sidebar's list, top to bottom, with its section labels.
QList<SideNavEntry> sideNavFullEntries(const SideNavInputs &inputs);
// The rail's buttons: no Translate, Learn, folders or counts.
QList<SideNavEntry> sideNavRailEntries(const SideNavInputs &inputs);

// The account row's name: the profile's display name, the user's metadata "full_name", then "name", then
// the e-mail address, the first that is not blank; otherwise empty.
QString sideNavAccountName(const std::optional<QString> &displayName, const QVariantMap &userMetadata, const QString &email);

// One entry of the capture menu; a divider has an empty value.
struct CaptureMenuEntry
{
    QString value;
    QString label;
    QString glyph;
    QString shortcut;

    bool isDivider() const { return value.isEmpty(); }
    QVariantMap toVariantMap() const;
    bool operator==(const CaptureMenuEntry &) const = default;
};

// "Quick Note", then, when any import source is on, a divider and one entry per source in the order given.
QList<CaptureMenuEntry> captureMenuEntries(const QStringList &enabledSources);

} // namespace corvella

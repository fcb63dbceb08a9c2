/*
 * Maps the action strings of sidebar rows and capture entries to a handful of injected callbacks.
 * Each path that goes ahead closes the side pages first and stops if that is refused, so
 * navigation never happens beneath a page that stayed open. Notes, to-do and folder rows share one
 * route, which also sends a view request. The callbacks are called without a null check, so the
 * ones used must be set.
 */
#include "features/shell/side_nav/side_nav_actions.h"

#include "features/shell/side_nav/side_nav_rows.h"

namespace corvella {

SideNavActions::SideNavActions(Operations operations)
    : m_operations(std::move(operations))
{
}

void SideNavActions::activate(const QString &action, const QString &sidePlace, int branch)
{
    // The notes arguments can be left blank because only the dictation and translate results are
    // tested below. Returning early keeps a tap on the current page from closing it and pushing it
    // again.
    const SideNavPlace selected = selectedSideNavPlace(sidePlace, branch, false, {});
    // The page a selected Dictation or Translate row stands for is already shown.
    if ((action == QLatin1String("dictation") && selected == SideNavPlace::dictation)
        || (action == QLatin1String("translate") && selected == SideNavPlace::translate))
        return;

    if (action == QLatin1String("notes")) {
        openNotes(std::nullopt, false, sidePlace, branch);
        return;
    }
    if (action == QLatin1String("todo")) {
        openNotes(std::nullopt, true, sidePlace, branch);
        return;
    }
    if (action.startsWith(QLatin1String("folder:"))) {
        // Drops the seven characters of "folder:", so "folder:abc" asks for folder "abc".
        openNotes(action.mid(7), false, sidePlace, branch);
        return;
    }

    // The notes rows have already returned, since they must look at the screen before closing
    // anything. An unknown action gets this far, closes the side pages and does no more.
    if (!m_operations.closeAllSidePages())
        return;
    if (action == QLatin1String("home"))
        m_operations.selectBranch(homeBranch);
    else if (action == QLatin1String("chat"))
        m_operations.selectBranch(chatBranch);
    else if (action == QLatin1String("fourth"))
        m_operations.selectBranch(fourthBranch);
    else if (action == QLatin1String("dictation"))
        m_operations.push(QStringLiteral("/dictation"));
    else if (action == QLatin1String("translate"))
        m_operations.push(QStringLiteral("/translate"));
    else if (action == QLatin1String("learn"))
        m_operations.push(QStringLiteral("/learn"));
}

void SideNavActions::openSettings(bool communityIsTab)
{
    if (!m_operations.closeAllSidePages())
        return;
    if (communityIsTab)
        m_operations.push(QStringLiteral("/settings"));
    else
        m_operations.selectBranch(fourthBranch);
}

void SideNavActions::runCapture(const QString &value)
{
    if (value.isEmpty())
        return;
    if (!m_operations.closeAllSidePages())
        return;
    if (value == QLatin1String("note"))
        m_operations.openQuickNote();
    else if (value == QLatin1String("audio"))
        m_operations.openAudioImport();
    else if (value == QLatin1String("youtube"))
        m_operations.push(QStringLiteral("/import/youtube"));
    else if (value == QLatin1String("document"))
        m_operations.push(QStringLiteral("/import/document"));
}

void SideNavActions::openNotes(const std::optional<QString> &folderId, bool todo, const QString &sidePlace, int branch)
{
    // Whether the notes list is already on screen is judged before the side pages close.
    const bool onNotesRoot = sideNavOnNotesRoot(sidePlace, branch);
    if (!m_operations.closeAllSidePages())
        return;
    // The request goes out before the branch switch, and also when the list is already on screen,
    // where it is the only step needed to change the view.
    m_operations.requestNotesView(folderId, todo);
    if (!onNotesRoot)
        m_operations.selectBranch(notesBranch);
}

} // namespace corvella

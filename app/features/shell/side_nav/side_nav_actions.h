#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace corvella {

// What the sidebar's rows and capture menu do, over the few operations they need. Every action first closes
// the side pages and does nothing more when one of them refuses to close.
class SideNavActions
{
public:
    struct Operations
    {
        // SidePages.closeAll: false when a side page refused to close.
        std::function<bool()> closeAllSidePages;
        std::function<void(int branch)> selectBranch;
        std::function<void(const QString &location)> push;
        // Sets the notes view request: a folder id (or none) and the to-do flag.
        std::function<void(const std::optional<QString> &folderId, bool todo)> requestNotesView;
        std::function<void()> openQuickNote;
        std::function<void()> openAudioImport;
    };

    explicit SideNavActions(Operations operations);

    // A row's action (see SideNavEntry::action), with the place and branch the sidebar shows.
    void activate(const QString &action, const QString &sidePlace, int branch);
    // The account row's settings button.
    void openSettings(bool communityIsTab);
    // A capture-menu value; an empty value (the menu was dismissed) does nothing.
    void runCapture(const QString &value);

private:
    void openNotes(const std::optional<QString> &folderId, bool todo, const QString &sidePlace, int branch);

    Operations m_operations;
};

} // namespace corvella

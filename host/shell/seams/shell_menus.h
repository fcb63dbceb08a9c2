#pragma once

namespace corvella {

// The host's main menu. Until it exists there is none to build.
class ShellMenus
{
public:
    virtual ~ShellMenus() = default;
    // Builds the menu again when what it shows changed.
    virtual void install() { }
    // Points the Edit commands at the app; once, after start-up.
    virtual void retargetEditMenu() { }
};

} // namespace corvella

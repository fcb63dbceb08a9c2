#pragma once

class QClipboard;

namespace corvella {

class AccessibleTree;
class GlobalHotKeys;
class KeyWatch;
class ReadySound;
class SettingsPages;
class SyntheticPaste;

// The desktop's services dictation puts text in with (none owned).
struct DictationDesktop
{
    AccessibleTree &tree;
    SyntheticPaste &paste;
    SettingsPages &settingsPages;
    KeyWatch &keys;
    GlobalHotKeys &hotKeys;
    QClipboard *clipboard = nullptr;
    // Takes start and end with the shortcut, and the text is copied instead of pasted: where the dictation key
    // cannot be watched. Fixed for the run.
    bool shortcutMode = false;
    // Played when the microphone is on; nothing plays without one.
    ReadySound *readySound = nullptr;
};

} // namespace corvella

#pragma once

class QClipboard;

namespace corvella {

class AccessibleTree;
class KeyWatch;
class SettingsPages;
class SyntheticPaste;

// The desktop's services dictation puts text in with (none owned).
struct DictationDesktop
{
    AccessibleTree &tree;
    SyntheticPaste &paste;
    SettingsPages &settingsPages;
    KeyWatch &keys;
    QClipboard *clipboard = nullptr;
};

} // namespace corvella

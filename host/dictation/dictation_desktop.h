#pragma once

class QClipboard;

namespace corvella {

class AccessibleTree;
class SettingsPages;
class SyntheticPaste;

// The desktop's services dictation puts text in with (none owned).
struct DictationDesktop
{
    AccessibleTree &tree;
    SyntheticPaste &paste;
    SettingsPages &settingsPages;
    QClipboard *clipboard = nullptr;
};

} // namespace corvella

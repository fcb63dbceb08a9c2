#pragma once

// The tray panel's actions written down, for the tests of the panel and its window.

#include "host/tray/popover_shell.h"

#include <QStringList>

namespace corvella::test {

// The panel's actions written down; the hint and the copying mode are set by the test.
class SpyPopoverShell final : public PopoverShell
{
public:
    QStringList calls;
    bool copies = false;
    QString dictationHint() const override { return QStringLiteral("hint"); }
    bool dictationCopies() const override { return copies; }
    QString shortcutSymbol() const override { return QStringLiteral("Ctrl+Alt+Space"); }
    void turnOnDictation() override { calls.append("dictationOn"); }
    void turnOffDictation() override { calls.append("dictationOff"); }
    void setDictationKey(const QString &key) override { calls.append("key:" + key); }
    void setDictationHandsFree(bool on) override { calls.append(on ? "handsFree:on" : "handsFree:off"); }
    void toggleMeetingPrompts() override { calls.append("meetingPrompts"); }
    void toggleMeetingAutoStop() override { calls.append("meetingAutoStop"); }
    void toggleOpenAtLogin() override { calls.append("login"); }
    void flipPillHidden() override { calls.append("pill"); }
    void dictationSecondChance() override { calls.append("secondChance"); }
};

} // namespace corvella::test

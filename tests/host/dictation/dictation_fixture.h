#pragma once

// A dictation controller over fakes of the desktop, for tests that drive it from the outside.

#include "host/dictation/dictation.h"
#include "host/platform/fake_accessible_tree.h"
#include "host/platform/fake_global_hot_keys.h"
#include "host/platform/fake_key_watch.h"
#include "host/platform/fake_ready_sound.h"
#include "host/platform/fake_settings_pages.h"
#include "host/platform/fake_synthetic_paste.h"
#include "recording_dictation_shell.h"

#include <QElapsedTimer>

#include <memory>

namespace corvella::test {

inline qint64 dictationTestClockMs()
{
    static QElapsedTimer clock = [] {
        QElapsedTimer started;
        started.start();
        return started;
    }();
    return clock.elapsed();
}

struct DictationFixture
{
    explicit DictationFixture(AudioCaptureFactory microphone = {}, QClipboard *clipboard = nullptr,
                              bool shortcutMode = false)
        : dictation(shell, DictationDesktop{tree, paste, pages, keys, hotKeys, clipboard, shortcutMode, &readySound}, std::move(microphone),
                    [this] { return nowMs >= 0 ? nowMs : dictationTestClockMs(); })
    {
    }

    RecordingDictationShell shell;
    FakeAccessibleTree tree;
    FakeSyntheticPaste paste;
    FakeSettingsPages pages;
    FakeKeyWatch keys;
    FakeGlobalHotKeys hotKeys;
    FakeReadySound readySound;
    // The controller's clock when a test moves it on by itself; the real one while negative.
    qint64 nowMs = -1;
    Dictation dictation;
};

} // namespace corvella::test

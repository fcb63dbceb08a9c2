#pragma once

#include "domain/note_maps/map_input.h"

#include <QPointer>
#include <QString>

#include <functional>

namespace corvella {

class Preferences;
class ProviderScope;

// The switches of the map chrome both map screens keep: the first-use hint (each screen under a key of its
// own), whether the overview shows and what the scroll wheel does (both shared between the screens), and
// whether the controls help is open. A read that fails keeps the defaults (hint hidden, overview shown, the
// wheel automatic); a write that fails only leaves the stored value behind.
class MapChromeSwitches
{
public:
    MapChromeSwitches(QString hintKey, QString logTag);

    // Takes the stored values; the scope is kept for the writes.
    void read(ProviderScope &scope);

    bool hintShown() const { return m_hintShown; }
    bool overviewShown() const { return m_overviewShown; }
    bool controlsOpen() const { return m_controlsOpen; }
    WheelSetting wheel() const { return m_wheel; }
    QString wheelName() const { return wheelSettingName(m_wheel); }

    void dismissHint();
    void toggleOverview();
    // An unknown name chooses the automatic wheel, as a stored one would.
    void setWheel(const QString &name);
    void setControlsOpen(bool open) { m_controlsOpen = open; }

    // Space held on the map turns every drag into a move of the map, over the cards too; in the find field, or
    // under the controls help, it is not the map's. Each returns whether the key was the map's.
    bool spaceHeld() const { return m_spaceHeld; }
    bool pressSpace(int key, bool findFocused);
    bool releaseSpace(int key, bool autoRepeat);

private:
    void write(const std::function<void(Preferences &)> &change);

    QPointer<ProviderScope> m_scope;
    QString m_hintKey;
    QString m_logTag;
    bool m_hintShown = false;
    bool m_overviewShown = true;
    bool m_controlsOpen = false;
    bool m_spaceHeld = false;
    WheelSetting m_wheel = WheelSetting::autoDetect;
};

} // namespace corvella

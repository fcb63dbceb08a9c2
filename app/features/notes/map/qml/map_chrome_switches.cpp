/*
 * Keeps the chrome's switches in memory and copies the hint, overview and wheel to the
 * preferences. A change sets the member first and then goes through write, so the screen follows
 * it even when storing fails. read has to come first, as it supplies the scope; until then changes
 * last only as long as this object. The open controls and the held space key are not stored.
 */
#include "features/notes/map/qml/map_chrome_switches.h"

#include "core/providers/platform_providers.h"
#include "logging/exception_text.h"
#include "logging/log.h"
#include "preferences/preferences.h"
#include "providers/provider_scope.h"

#include <qnamespace.h>

namespace corvella {

namespace {

const QString kMapOverviewKey = QStringLiteral("map.overview");

} // namespace

MapChromeSwitches::MapChromeSwitches(QString hintKey, QString logTag)
    : m_hintKey(std::move(hintKey))
    , m_logTag(std::move(logTag))
{
}

void MapChromeSwitches::read(ProviderScope &scope)
{
    // Kept before anything can fail, so later changes can still be stored after a failed read.
    m_scope = &scope;
    try {
        const Preferences &preferences = scope.read(preferencesProvider);
        // The stored flag means dismissed: true hides the hint, while false or no value shows it.
        const bool hintShown = preferences.getBool(m_hintKey) != std::optional<bool>(true);
        const bool overviewShown = preferences.getBool(kMapOverviewKey).value_or(true);
        const WheelSetting wheel = wheelSettingNamed(preferences.getString(kMapWheelPreference));
        // All or nothing: a read that fails half way keeps every default.
        m_hintShown = hintShown;
        m_overviewShown = overviewShown;
        m_wheel = wheel;
    } catch (...) {
        logLine(m_logTag, QStringLiteral("preferences not read: ") + currentExceptionText());
    }
}

void MapChromeSwitches::dismissHint()
{
    m_hintShown = false;
    const QString key = m_hintKey;
    write([key](Preferences &preferences) { preferences.setBool(key, true); });
}

void MapChromeSwitches::toggleOverview()
{
    m_overviewShown = !m_overviewShown;
    const bool shown = m_overviewShown;
    write([shown](Preferences &preferences) { preferences.setBool(kMapOverviewKey, shown); });
}

void MapChromeSwitches::setWheel(const QString &name)
{
    m_wheel = wheelSettingNamed(name);
    // Stores the name of the setting that was chosen, not the text passed in, so an unknown name
    // does not reach the preferences.
    const QString stored = wheelSettingName(m_wheel);
    write([stored](Preferences &preferences) { preferences.setString(kMapWheelPreference, stored); });
}

bool MapChromeSwitches::pressSpace(int key, bool findFocused)
{
    // Key repeats are not filtered out, so while space is held they are claimed as well.
    if (key != Qt::Key_Space || findFocused || m_controlsOpen)
        return false;
    m_spaceHeld = true;
    return true;
}

bool MapChromeSwitches::releaseSpace(int key, bool autoRepeat)
{
    // A held key can send repeated releases, and only the real one ends the hold. A press that was
    // not the map's leaves m_spaceHeld unset, so its release is passed over too.
    if (key != Qt::Key_Space || autoRepeat || !m_spaceHeld)
        return false;
    m_spaceHeld = false;
    return true;
}

void MapChromeSwitches::write(const std::function<void(Preferences &)> &change)
{
    try {
        // Empty before read and once the scope is destroyed; the change then stays in memory.
        if (m_scope)
            change(m_scope->read(preferencesProvider));
    } catch (...) {
        logLine(m_logTag, QStringLiteral("preference not stored: ") + currentExceptionText());
    }
}

} // namespace corvella

#pragma once

#include <QPointF>
#include <QString>

#include <chrono>
#include <optional>

class QWheelEvent;

namespace corvella {

// What a plain scroll does on a map, as the user chose it; stored by name under "map.wheel".
enum class WheelSetting { autoDetect, zoom, pan };

inline const QString kMapWheelPreference = QStringLiteral("map.wheel");

// The stored names "auto", "zoom" and "pan"; a missing or unknown name reads as auto.
QString wheelSettingName(WheelSetting setting);
WheelSetting wheelSettingNamed(const std::optional<QString> &name);

// A scroll turned into either a zoom about the pointer or a pan of the view.
struct WheelAction
{
    enum class Kind { zoom, pan };
    Kind kind = Kind::pan;
    double factor = 1; // for a zoom
    QPointF delta; // for a pan

    static WheelAction zoomBy(double factor) { return {Kind::zoom, factor, {}}; }
    static WheelAction panBy(QPointF delta) { return {Kind::pan, 1, delta}; }
    bool operator==(const WheelAction &other) const = default;
};

// A scroll delta (scrolling down is positive dy) under the setting, with the zoom modifier (Ctrl, which is
// Command on macOS) or Shift held.
WheelAction wheelAction(QPointF delta, WheelSetting setting, bool zoomModifier, bool shift);

// A wheel event as the map reads it: its scroll delta, and whether it came from a trackpad (a scroll phase or a
// pixel delta) rather than a notched wheel.
struct MapScroll
{
    QPointF delta;
    bool trackpad = false;
};

// A notched wheel gives 40 whole pixels per notch of 120; a trackpad gives its pixel delta.
MapScroll mapScrollOf(const QWheelEvent &event);

// What the event does on a map. A trackpad never counts as a notched wheel: under "auto" it pans, however
// large its step, while the modifiers keep their meaning.
WheelAction wheelActionOf(const QWheelEvent &event, WheelSetting setting);

// What the next Escape does on a map screen.
enum class EscapeStep { closeHelp, clearSearch, deselect, arm, close };

// How long an armed Escape waits for the second press that closes the map.
inline constexpr std::chrono::milliseconds kEscapeArmWindow{1800};

EscapeStep escapeStep(bool helpOpen, bool searchActive, bool selection,
    std::optional<std::chrono::milliseconds> sinceArmed);

} // namespace corvella

/*
 * Decides what scrolling and Escape do on a map, without touching the view itself. A wheel event
 * is first reduced to a delta in the map's own sign and a trackpad flag, then combined with the
 * modifiers and the user's setting into one zoom or pan.
 */
#include "domain/note_maps/map_input.h"

#include <QWheelEvent>

#include <cmath>

namespace corvella {

namespace {

constexpr double kModifierZoomRate = 0.012;
constexpr double kWheelZoomRate = 0.0018;
constexpr double kNotchPixels = 40;
constexpr double kNotchAngle = 120;

} // namespace

QString wheelSettingName(WheelSetting setting)
{
    switch (setting) {
    case WheelSetting::autoDetect: return QStringLiteral("auto");
    case WheelSetting::zoom: return QStringLiteral("zoom");
    case WheelSetting::pan: return QStringLiteral("pan");
    }
    return QStringLiteral("auto");
}

WheelSetting wheelSettingNamed(const std::optional<QString> &name)
{
    // An empty optional equals neither name and so falls through to autoDetect.
    if (name == QLatin1String("zoom"))
        return WheelSetting::zoom;
    if (name == QLatin1String("pan"))
        return WheelSetting::pan;
    return WheelSetting::autoDetect;
}

WheelAction wheelAction(QPointF delta, WheelSetting setting, bool zoomModifier, bool shift)
{
    const double dx = delta.x();
    const double dy = delta.y();
    // The exponential makes opposite scrolls cancel: a dy of -100 zooms by about 3.32 and 100 by
    // about 0.30. This test comes first, so the zoom modifier wins over Shift and the setting.
    if (zoomModifier)
        return WheelAction::zoomBy(std::exp(-dy * kModifierZoomRate));
    // Shift turns vertical movement sideways; a scroll that is already purely horizontal keeps its
    // dx.
    if (shift)
        return WheelAction::panBy(QPointF(-(dy == 0 ? dx : dy), 0));
    switch (setting) {
    case WheelSetting::autoDetect: {
        // A mouse wheel moves in whole notches straight up or down; a trackpad's small, fractional or sideways
        // steps pan.
        const bool notched = dx == 0 && std::abs(dy) >= kNotchPixels && dy == std::floor(dy);
        if (notched)
            return WheelAction::zoomBy(std::exp(-dy * kWheelZoomRate));
        return WheelAction::panBy(-delta);
    }
    case WheelSetting::zoom: return WheelAction::zoomBy(std::exp(-dy * kWheelZoomRate));
    case WheelSetting::pan: break;
    }
    return WheelAction::panBy(-delta);
}

MapScroll mapScrollOf(const QWheelEvent &event)
{
    // Qt's deltas are positive for a scroll up (away from the user); the map's are positive downwards.
    const bool trackpad = event.phase() != Qt::NoScrollPhase || !event.pixelDelta().isNull();
    if (trackpad)
        return {-QPointF(event.pixelDelta()), true};
    const QPointF angle = event.angleDelta();
    // One notch up, an angle of 120, becomes a dy of -40. Rounding matters to the notch test,
    // which wants whole steps: 125 gives -42, not -41.67.
    return {QPointF(-std::round(angle.x() * kNotchPixels / kNotchAngle), -std::round(angle.y() * kNotchPixels / kNotchAngle)),
            false};
}

WheelAction wheelActionOf(const QWheelEvent &event, WheelSetting setting)
{
    const MapScroll scroll = mapScrollOf(event);
    const bool zoomModifier = event.modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
    const bool shift = event.modifiers() & Qt::ShiftModifier;
    // A large whole trackpad step would pass the notch test and zoom, so auto is replaced by pan
    // beforehand.
    const WheelSetting applied = scroll.trackpad && setting == WheelSetting::autoDetect ? WheelSetting::pan : setting;
    return wheelAction(scroll.delta, applied, zoomModifier, shift);
}

EscapeStep escapeStep(bool helpOpen, bool searchActive, bool selection, std::optional<std::chrono::milliseconds> sinceArmed)
{
    if (helpOpen)
        return EscapeStep::closeHelp;
    if (searchActive)
        return EscapeStep::clearSearch;
    if (selection)
        return EscapeStep::deselect;
    // A press 500 ms after arming closes the map; at exactly 1800 ms the window is over and the
    // press arms again.
    if (!sinceArmed || *sinceArmed >= kEscapeArmWindow)
        return EscapeStep::arm;
    return EscapeStep::close;
}

} // namespace corvella

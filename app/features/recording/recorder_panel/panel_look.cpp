/*
 * Turns the recorder panel's tones and icon names into what is drawn: a colour for the light or
 * dark theme, and a short symbol string. Both functions are pure lookups that change no state, and
 * the PanelLook singleton forwards to them, so views and C++ callers get the same results.
 */
#include "features/recording/recorder_panel/panel_look.h"

#include <QHash>

namespace corvella {

// The switch has no default, so a compiler that checks enum switches can point out a tone added
// without a colour pair.
QColor panelToneColor(PanelTone tone, bool dark)
{
    switch (tone) {
    case PanelTone::live:
        return QColor(dark ? "#F87171" : "#DC2626");
    case PanelTone::warning:
        return QColor(dark ? "#FBBF24" : "#B45309");
    case PanelTone::alert:
        return QColor(dark ? "#FCA5A5" : "#B42318");
    case PanelTone::busy:
        return QColor(dark ? "#5FD4DA" : "#1A7278");
    case PanelTone::success:
        return QColor(dark ? "#34D399" : "#047857");
    case PanelTone::neutral:
        return QColor(dark ? "#A6B8C9" : "#465F78");
    }
    // Reached when the value matches no enumerator, which toneColor makes possible by casting a
    // plain int from a view; the caller then gets an invalid QColor.
    return {};
}

QString panelGlyph(const QString &icon)
{
    // Plain symbols every desktop font carries, so the panel needs no icon font of its own.
    static const QHash<QString, QString> glyphs{
        {QStringLiteral("microphone"), QStringLiteral("\u25CF")},
        {QStringLiteral("microphone-off"), QStringLiteral("\u2298")},
        {QStringLiteral("pause"), QStringLiteral("\u275A\u275A")},
        {QStringLiteral("play"), QStringLiteral("\u25B6")},
        {QStringLiteral("stop"), QStringLiteral("\u25A0")},
        {QStringLiteral("phone"), QStringLiteral("\u260E")},
        {QStringLiteral("sparkle"), QStringLiteral("\u2726")},
        {QStringLiteral("waveform"), QStringLiteral("\u223F")},
        {QStringLiteral("cloud-upload"), QStringLiteral("\u2191")},
        {QStringLiteral("check-circle"), QStringLiteral("\u2713")},
        {QStringLiteral("error"), QStringLiteral("!")},
        {QStringLiteral("hearing-disabled"), QStringLiteral("\u2205")},
        {QStringLiteral("close"), QStringLiteral("\u2715")},
        {QStringLiteral("arrow-up"), QStringLiteral("\u2303")},
        {QStringLiteral("arrow-down"), QStringLiteral("\u2304")},
        {QStringLiteral("bin"), QStringLiteral("\u2716")},
        {QStringLiteral("shield"), QStringLiteral("\u2713")},
        {QStringLiteral("refresh"), QStringLiteral("\u21BB")},
        {QStringLiteral("restart"), QStringLiteral("\u21BA")},
        {QStringLiteral("save"), QStringLiteral("\u2193")},
        {QStringLiteral("volume-off"), QStringLiteral("\u2205")},
        {QStringLiteral("volume-up"), QStringLiteral("\u25B2")},
        {QStringLiteral("volume-down"), QStringLiteral("\u25BC")},
        {QStringLiteral("headset-mic"), QStringLiteral("\u2609")},
    };
    // A name missing from the table, the empty name included, yields an empty string, so rows
    // without an icon can pass through here unchecked.
    return glyphs.value(icon);
}

} // namespace corvella

#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>

namespace corvella {

// One piece of other software (or of the desktop) that may want the dictation key or shortcut too.
struct KeyClash
{
    enum class Kind { app, maybeApp, remapper, globeKey, macDictation, macShortcut, taken };
    // A clash stands in dictation's way; a note only may.
    enum class Weight { clash, note };

    Kind kind = Kind::app;
    Weight weight = Weight::note;
    std::optional<QString> app;
    std::optional<QString> bundleId;
    std::optional<QString> detail;
    // The key or shortcut it clashes with, as text ("rightOption", "49:6144").
    QString key;

    static QString kindName(Kind kind);
    // The kind's name, the app (else the detail, else nothing) and the key, joined by colons. Kept by the
    // settings and sent back by the app, so its form never changes.
    QString id() const;
    // The map the app reads: id, kind, weight and kept, then app, bundleId and detail where present.
    QVariantMap map(bool kept) const;

    bool operator==(const KeyClash &) const = default;
};

} // namespace corvella

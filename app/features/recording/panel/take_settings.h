#pragma once

#include <QString>

#include <optional>

namespace corvella {

// The style a recording is saved with.
struct CapturedStyle
{
    std::optional<QString> id;
    QString name;
};

// The settings a take is saved with, read when it starts.
class TakeSettings
{
public:
    virtual ~TakeSettings() = default;

    // The output language; empty keeps the spoken one.
    virtual QString selectedLanguage() const = 0;
    virtual std::optional<QString> selectedStyleId() const = 0;
    virtual bool tabletopMode() const = 0;
    // The style the user chose for new recordings, checked against the style list; none without styles.
    virtual std::optional<CapturedStyle> captureStyle() const = 0;
};

} // namespace corvella

#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// The style the user chose during this run of the app, none at each launch. Not kept anywhere: the profile's
// default style is what outlives the run.
class StyleOverrideNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    const std::optional<QString> &styleId() const { return m_styleId; }
    void set(std::optional<QString> styleId);

signals:
    void changed();

private:
    std::optional<QString> m_styleId;
};

extern const Provider<StyleOverrideNotifier> styleOverrideProvider;

// Makes a style the style in use for the rest of this run (none clears the choice). Callers that also want it
// to outlive the run write the profile's default style themselves.
void setSelectedStyle(ProviderScope &scope, std::optional<QString> styleId);

} // namespace corvella

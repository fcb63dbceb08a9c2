#pragma once

#include "providers/provider.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// The style in use for the next transcription, or none; the writing-styles feature keeps it.
class SelectedStyleNotifier : public QObject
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

extern const Provider<SelectedStyleNotifier> selectedStyleProvider;

} // namespace corvella

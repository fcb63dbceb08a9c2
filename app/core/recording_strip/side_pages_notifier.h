#pragma once

#include "core/models/input_route.h"
#include "core/state/request_counter.h"
#include "providers/provider_scope.h"

#include <QObject>
#include <QVariant>

#include <chrono>
#include <optional>

namespace corvella {

// Whether at least one side page is open beside the shell; the shell keeps it up to date.
class SidePagesNotifier : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    bool open() const { return m_open; }
    void setOpen(bool open);

signals:
    void openChanged();

private:
    bool m_open = false;
};

extern const Provider<SidePagesNotifier> sidePagesProvider;

} // namespace corvella

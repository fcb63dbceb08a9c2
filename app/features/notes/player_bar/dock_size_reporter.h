#pragma once

#include <QSizeF>

#include <optional>

namespace corvella {

// Passes on the dock's size only when a layout gave it a new one, so that a dock whose height feeds the page
// around it settles instead of reporting on every layout. The first layout always reports.
class DockSizeReporter
{
public:
    // Whether this layout's size should be reported; remembers it when so.
    bool laidOut(QSizeF size);

private:
    std::optional<QSizeF> m_last;
};

} // namespace corvella

#pragma once

#include "providers/provider_scope.h"

#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// The measured height of a note's floating player dock; none until the player bar reports one.
class NotePlayerDockHeight : public QObject
{
    Q_OBJECT
public:
    // Changes smaller than this are layout noise and are not passed on.
    static constexpr double kMinimumChange = 0.5;

    using QObject::QObject;
    const std::optional<double> &height() const { return m_height; }
    // Takes the height when there was none or it moved by more than kMinimumChange.
    void report(double height);

signals:
    void changed();

private:
    std::optional<double> m_height;
};

// Per note id; kept for the life of the app, so that a note reopened lays out at once.
extern const ProviderFamily<NotePlayerDockHeight, QString> notePlayerDockHeightProvider;

} // namespace corvella

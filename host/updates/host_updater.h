#pragma once

#include <QObject>
#include <QString>

namespace corvella {

// The host program's own updater, which the app reaches over "corvella/updates". A build that ships one
// (a direct download with an update feed) gives its own; this desktop build has none, so the defaults say that
// none runs, that this is not a store build, and that nothing is downloading.
class HostUpdater : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~HostUpdater() override;

    virtual bool running() const { return false; }
    virtual bool storeBuild() const { return false; }
    // "idle", "downloading" or "ready".
    virtual QString phase() const { return QStringLiteral("idle"); }
    // Starts a background check when the updater runs, may check now and is idle; otherwise nothing.
    virtual void fetch() { }
    // Installs a waiting update, else opens the updater's own check; whether an updater runs.
    virtual bool update() { return false; }

signals:
    void phaseChanged(const QString &phase);
};

} // namespace corvella

#pragma once

#include "core/app_listeners/upload_services.h"
#include "core/models/audio_import_state.h"
#include "core/providers/scope_attached_object.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>

namespace corvella {

// What a view model of the import shares: the notifier it follows (the app's import when QML creates it, or
// the one given by previews and tests) and a copy of its state, taken at each change.
class AudioImportWatch : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(corvella::AudioImportNotifier *notifier READ notifier WRITE setNotifier NOTIFY notifierChanged)

public:
    explicit AudioImportWatch(QObject *parent = nullptr);
    ~AudioImportWatch() override;

    AudioImportNotifier *notifier() const { return m_notifier; }
    void setNotifier(AudioImportNotifier *notifier);

signals:
    void notifierChanged();
    void changed();

protected:
    // Called after the state was copied, before changed() is sent.
    virtual void stateTaken() {}

    QPointer<AudioImportNotifier> m_notifier;
    AudioImportState m_state;

    void attachTo(ProviderScope &scope) override;

private:
    void refresh();

    bool m_notifierGiven = false;
};

} // namespace corvella

#pragma once

#include "core/app_listeners/upload_services.h"
#include "core/models/audio_import_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>

namespace corvella {

// What a view model of the import shares: the notifier it follows (the app's import when QML creates it, or
// the one given by previews and tests) and a copy of its state, taken at each change.
class AudioImportWatch : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ANONYMOUS
    Q_PROPERTY(corvella::AudioImportNotifier *notifier READ notifier WRITE setNotifier NOTIFY notifierChanged)

public:
    explicit AudioImportWatch(QObject *parent = nullptr);
    ~AudioImportWatch() override;

    void classBegin() override {}
    void componentComplete() override;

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

private:
    void refresh();

    bool m_notifierGiven = false;
};

} // namespace corvella

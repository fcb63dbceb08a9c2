#pragma once

#include "features/audio/diagnostics/audio_diagnostics_state.h"
#include "domain/audio/store/local_audio_providers.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>

#include <memory>

namespace corvella {

class ProviderScope;

// The diagnostics section of one note for its view: whether this build and user may see it, the note's
// recording kept on this device, and the section's state over the services of the view's scope.
class AudioDiagnosticsModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString noteId MEMBER m_noteId NOTIFY noteIdChanged)
    Q_PROPERTY(bool allowed READ allowed NOTIFY entryChanged)
    Q_PROPERTY(bool hasEntry READ hasEntry NOTIFY entryChanged)
    Q_PROPERTY(QString filePath READ filePath NOTIFY entryChanged)
    Q_PROPERTY(corvella::AudioDiagnosticsState *state READ state NOTIFY ready)
    Q_PROPERTY(bool stylePickerAvailable READ stylePickerAvailable NOTIFY ready)

public:
    using QObject::QObject;
    ~AudioDiagnosticsModel() override;

    bool allowed() const { return m_allowed; }
    bool hasEntry() const;
    QString filePath() const;
    AudioDiagnosticsState *state() const { return m_state.get(); }
    bool stylePickerAvailable() const;

    // Opens the writing-style picker for the playground; its choice (or none) goes to the Style chip.
    Q_INVOKABLE void pickStyle(QQuickItem *context);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void noteIdChanged();
    void entryChanged();
    void ready();

private:
    QCoro::Task<> runStylePicker(QPointer<QQuickItem> context);

    QString m_noteId;
    QPointer<ProviderScope> m_scope;
    bool m_allowed = false;
    std::unique_ptr<AudioDiagnosticsState> m_state;
    ProviderWatch<LocalAudioEntryRead> m_entry;
};

} // namespace corvella

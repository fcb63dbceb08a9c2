#pragma once

#include "features/audio/trim_sheet/audio_trim_sheet_state.h"
#include "features/audio/trim_sheet/trim_waveform_gestures.h"
#include "features/audio/trim_sheet/trim_waveform_geometry.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

#include <memory>

namespace corvella {

// The trim sheet's state for its view, made once the view has set the inputs, over the services of the
// view's provider scope.
class AudioTrimSheetModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString noteId MEMBER m_noteId NOTIFY inputsChanged)
    Q_PROPERTY(QString filePath MEMBER m_filePath NOTIFY inputsChanged)
    Q_PROPERTY(double durationSeconds MEMBER m_durationSeconds NOTIFY inputsChanged)
    // Milliseconds, or undefined when the recording is not trimmed.
    Q_PROPERTY(QVariant savedStartMs MEMBER m_savedStartMs NOTIFY inputsChanged)
    Q_PROPERTY(QVariant savedEndMs MEMBER m_savedEndMs NOTIFY inputsChanged)
    Q_PROPERTY(bool hasText MEMBER m_hasText NOTIFY inputsChanged)
    Q_PROPERTY(corvella::AudioTrimSheetState *sheet READ sheet NOTIFY ready)
    Q_PROPERTY(corvella::TrimWaveformGestures *gestures READ gestures NOTIFY ready)
    // The teal of the kept range, the same in light and dark.
    Q_PROPERTY(QColor accent READ accent CONSTANT)

public:
    using QObject::QObject;
    ~AudioTrimSheetModel() override;

    AudioTrimSheetState *sheet() const { return m_sheet.get(); }
    TrimWaveformGestures *gestures() const { return m_gestures.get(); }
    QColor accent() const { return kTrimKeptColor; }

    // "This note is already transcribed. Trimming changes what plays on this Mac …".
    Q_INVOKABLE static QString transcribedNotice(const QString &languageCode);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void inputsChanged();
    void ready();

private:
    QString m_noteId;
    QString m_filePath;
    double m_durationSeconds = 0;
    QVariant m_savedStartMs;
    QVariant m_savedEndMs;
    bool m_hasText = false;
    std::unique_ptr<AudioTrimSheetState> m_sheet;
    std::unique_ptr<TrimWaveformGestures> m_gestures;
};

} // namespace corvella

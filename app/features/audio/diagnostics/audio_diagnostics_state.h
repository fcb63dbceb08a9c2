#pragma once

#include "domain/audio/enhance/audio_checks.h"
#include "domain/audio/enhance/enhance_chains.h"
#include "domain/audio/waveform/waveform_peaks.h"

#include <QJsonObject>
#include <QObject>
#include <QString>
#include <QVariantMap>

#include <QCoroTask>

#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class AudioEnhanceService;

// Developer tools are shown in every build but the production one, and to staff in that one.
bool audioDiagnosticsAllowed(bool productionBuild, bool staff);

// What the diagnostics section works with; the app's come from its providers, tests give their own.
struct AudioDiagnosticsServices
{
    // Makes, probes and deletes the enhanced preview.
    AudioEnhanceService *enhance = nullptr;
    // The peaks of an audio file; none when it cannot be decoded.
    std::function<QCoro::Task<std::optional<WaveformPeaks>>(QString path)> extractPeaks;
    // The note's row with these columns; none when there is no row.
    std::function<QCoro::Task<std::optional<QJsonObject>>(QString noteId, QString columns)> selectColumns;
    // Transcribes the note again from a prepared file, through the note's own transcription.
    std::function<QCoro::Task<>(QString path, QString language, std::optional<QString> styleId,
                                std::optional<QString> styleName)>
        transcribeWithFile;
};

// The diagnostics of one note's recording: the original's waveform, an enhanced preview made with the
// playground's filter chain (with its size, length, rate and how long FFmpeg took), and a transcription of
// the note again from that preview. Preview runs and transcriptions never overlap. The preview file is
// deleted when a new one is made or the section goes, but never while a transcription still reads it.
class AudioDiagnosticsState : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool generating READ generating NOTIFY changed)
    Q_PROPERTY(bool transcribing READ transcribing NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(bool hasPreview READ hasPreview NOTIFY changed)
    Q_PROPERTY(QString enhancedPath READ enhancedPath NOTIFY changed)
    // Raised by every new preview (each is written to the same file name), so that views make a new player.
    Q_PROPERTY(int previewRevision READ previewRevision NOTIFY changed)
    Q_PROPERTY(QString generateError READ generateError NOTIFY changed)
    Q_PROPERTY(QString transcribeError READ transcribeError NOTIFY changed)
    Q_PROPERTY(QString originalSizeText READ originalSizeText NOTIFY changed)
    Q_PROPERTY(QString enhancedSizeText READ enhancedSizeText NOTIFY changed)
    Q_PROPERTY(QString enhancedMeta READ enhancedMeta NOTIFY changed)
    Q_PROPERTY(QList<double> originalPeaks READ originalPeaks NOTIFY changed)
    Q_PROPERTY(bool originalPeaksLoading READ originalPeaksLoading NOTIFY changed)
    Q_PROPERTY(QString originalPeaksError READ originalPeaksError NOTIFY changed)
    Q_PROPERTY(QList<double> enhancedPeaks READ enhancedPeaks NOTIFY changed)
    Q_PROPERTY(bool enhancedPeaksLoading READ enhancedPeaksLoading NOTIFY changed)
    Q_PROPERTY(QString enhancedPeaksError READ enhancedPeaksError NOTIFY changed)
    Q_PROPERTY(QString styleId READ styleIdText NOTIFY changed)
    Q_PROPERTY(QString styleChipText READ styleChipText NOTIFY changed)
    Q_PROPERTY(QString language READ languageText NOTIFY changed)
    Q_PROPERTY(QString configSummary READ configSummary NOTIFY changed)
    // The playground's values by field name, and its sliders by field name (see slider()).
    Q_PROPERTY(QVariantMap config READ configMap NOTIFY changed)
    Q_PROPERTY(QVariantMap sliders READ sliders NOTIFY changed)

public:
    AudioDiagnosticsState(QString noteId, AudioDiagnosticsServices services, QObject *parent = nullptr);
    ~AudioDiagnosticsState() override;

    bool generating() const { return m_generating; }
    bool transcribing() const { return m_transcribing; }
    bool busy() const { return m_generating || m_transcribing; }
    bool hasPreview() const { return m_preview != nullptr; }
    QString enhancedPath() const;
    int previewRevision() const { return m_previewRevision; }
    QString generateError() const { return m_generateError; }
    QString transcribeError() const { return m_transcribeError; }
    QString originalSizeText() const;
    QString enhancedSizeText() const;
    QString enhancedMeta() const;
    QList<double> originalPeaks() const { return m_originalPeaks; }
    bool originalPeaksLoading() const { return m_originalPeaksLoading; }
    QString originalPeaksError() const { return m_originalPeaksError; }
    QList<double> enhancedPeaks() const { return m_enhancedPeaks; }
    bool enhancedPeaksLoading() const { return m_enhancedPeaksLoading; }
    QString enhancedPeaksError() const { return m_enhancedPeaksError; }
    QString styleIdText() const { return m_styleId.value_or(QString()); }
    QString styleChipText() const;
    QString languageText() const { return m_language.value_or(QString()); }
    QString configSummary() const;
    QVariantMap configMap() const;
    QVariantMap sliders() const;
    const EnhanceConfigOverride &config() const { return m_config; }
    const std::optional<QString> &styleId() const { return m_styleId; }
    const std::optional<QString> &styleName() const { return m_styleName; }
    const std::optional<QString> &language() const { return m_language; }

    // The Output chip's value in the given language ("en" or "my").
    Q_INVOKABLE QString languageDisplay(const QString &languageCode) const;

    // The playground: switches and sliders by field name ("highpassEnabled", "loudnormI", ...), and the two
    // presets ("develop", "safe"). Ignored while a preview or a transcription runs.
    Q_INVOKABLE bool flag(const QString &field) const;
    Q_INVOKABLE double value(const QString &field) const;
    Q_INVOKABLE void setFlag(const QString &field, bool on);
    Q_INVOKABLE void setValue(const QString &field, double value);
    Q_INVOKABLE void applyPreset(const QString &preset);
    // A slider's minimum, maximum, step, divisions, knob (the value held to the range) and text.
    Q_INVOKABLE QVariantMap slider(const QString &field) const;

    // The chips' choices: a style (none for "Keep Original") and an output language code.
    Q_INVOKABLE void chooseStyle(const QString &styleId, const QString &styleName);
    Q_INVOKABLE void chooseLanguage(const QString &code);

    // Starts the original's peaks unless they were asked for this path already.
    Q_INVOKABLE void renderOriginalWaveform(const QString &path);
    Q_INVOKABLE void generate(const QString &originalPath);
    Q_INVOKABLE void transcribeFromPreview();

    // Awaitable forms.
    QCoro::Task<> generateAndWait(QString originalPath);
    QCoro::Task<> transcribeAndWait();
    QCoro::Task<> renderOriginalWaveformAndWait(QString path);

    // The peaks of a file, or the text of why there are none.
    struct PeaksResult
    {
        QList<double> peaks;
        QString error;
    };
    static QCoro::Task<PeaksResult> peaksWithError(
        std::function<QCoro::Task<std::optional<WaveformPeaks>>(QString)> extract, QString path);

signals:
    void changed();

private:
    struct PreviewFile;

    QCoro::Task<> refreshFromNote();
    bool setConfig(const EnhanceConfigOverride &config);

    QString m_noteId;
    AudioDiagnosticsServices m_services;
    EnhanceConfigOverride m_config;
    bool m_generating = false;
    bool m_transcribing = false;
    // Shared with a running transcription, which keeps the file until it ends.
    std::shared_ptr<PreviewFile> m_preview;
    int m_previewRevision = 0;
    std::optional<qint64> m_originalSize;
    std::optional<qint64> m_enhancedSize;
    qint64 m_ffmpegMs = 0;
    std::optional<AudioProbe> m_probe;
    QString m_generateError;
    QString m_transcribeError;
    QList<double> m_originalPeaks;
    bool m_originalPeaksLoading = false;
    QString m_originalPeaksError;
    std::optional<QString> m_lastWaveformPath;
    QList<double> m_enhancedPeaks;
    bool m_enhancedPeaksLoading = false;
    QString m_enhancedPeaksError;
    std::optional<QString> m_styleId;
    std::optional<QString> m_styleName;
    std::optional<QString> m_language;
};

} // namespace corvella

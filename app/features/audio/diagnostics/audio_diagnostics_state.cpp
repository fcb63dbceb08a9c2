/*
 * Runs an audio playground for one note: it edits a filter configuration by field name, makes an
 * enhanced preview with it, measures that preview and sends it to be transcribed, which needs a
 * preview first. The tap methods start coroutines through logFailures() and do not wait; the
 * AndWait forms do the work. busy() joins the two run flags and blocks new runs, setting changes
 * and chip choices alike. The object may be deleted during an await, so its coroutines test a
 * QPointer before touching members again. A shared PreviewFile owns the file on disk.
 */
#include "features/audio/diagnostics/audio_diagnostics_state.h"

#include "core/l10n/app_localizations.h"
#include "features/audio/diagnostics/diagnostics_format.h"
#include "features/audio/diagnostics/playground_rules.h"
#include "domain/audio/enhance/audio_enhance_service.h"
#include "logging/exception_text.h"
#include "logging/log.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QPointer>

namespace corvella {

namespace {

const QString kTag = QStringLiteral("AudioDiag");

// A missing key, a JSON null and a value of another type all give none; an empty string is kept as
// a present value.
std::optional<QString> textOf(const QJsonObject &row, const QString &key)
{
    const QJsonValue value = row.value(key);
    return value.isString() ? std::optional<QString>(value.toString()) : std::nullopt;
}

std::optional<qint64> sizeOf(const QString &path)
{
    const QFileInfo info(path);
    // QFileInfo reports size 0 for a missing file, so existence is tested to tell it from an empty
    // one.
    return info.exists() ? std::optional<qint64>(info.size()) : std::nullopt;
}

// Switches and sliders of the playground by name.
struct FlagField
{
    // The key used by flag(), setFlag() and configMap(); a caller's spelling must match it
    // exactly, case included.
    const char *name;
    bool EnhanceConfigOverride::*member;
};
// The single list of switches: flag(), setFlag() and configMap() all work from it, so a new switch
// needs one row here and no further code in those methods.
constexpr FlagField kFlags[] = {
    {"silenceTrimEnds", &EnhanceConfigOverride::silenceTrimEnds},
    {"silenceCollapseMidPauses", &EnhanceConfigOverride::silenceCollapseMidPauses},
    {"highpassEnabled", &EnhanceConfigOverride::highpassEnabled},
    {"compressorEnabled", &EnhanceConfigOverride::compressorEnabled},
    {"loudnormEnabled", &EnhanceConfigOverride::loudnormEnabled},
    {"afftdnEnabled", &EnhanceConfigOverride::afftdnEnabled},
    {"atempoEnabled", &EnhanceConfigOverride::atempoEnabled},
    {"resample16kEnabled", &EnhanceConfigOverride::resample16kEnabled},
};
struct ValueField
{
    const char *name;
    double EnhanceConfigOverride::*member;
    // A function rather than a stored spec, so the range and step are fetched when slider() asks
    // for them.
    playground::SliderSpec (*spec)();
};
// The numeric counterpart of kFlags; it also decides which entries sliders() returns.
constexpr ValueField kValues[] = {
    {"loudnormI", &EnhanceConfigOverride::loudnormI, &playground::loudnessTargetSlider},
    {"loudnormTP", &EnhanceConfigOverride::loudnormTP, &playground::truePeakSlider},
    {"atempoFactor", &EnhanceConfigOverride::atempoFactor, &playground::atempoSlider},
};

// Null for an unknown name, which callers must test before following the member pointer.
const FlagField *flagField(const QString &name)
{
    for (const FlagField &field : kFlags) {
        if (name == QLatin1String(field.name))
            return &field;
    }
    return nullptr;
}

const ValueField *valueField(const QString &name)
{
    for (const ValueField &field : kValues) {
        if (name == QLatin1String(field.name))
            return &field;
    }
    return nullptr;
}

// Started from a tap: a failure is logged.
QCoro::Task<> logFailures(QCoro::Task<> work)
{
    try {
        co_await std::move(work);
    } catch (...) {
        logLine(kTag, currentExceptionText());
    }
}

} // namespace

bool audioDiagnosticsAllowed(bool productionBuild, bool staff)
{
    return staff || !productionBuild;
}

// The preview on disk; deleted once neither the section nor a transcription reading it holds it.
struct AudioDiagnosticsState::PreviewFile
{
    QString path;
    std::function<void(QString)> dispose;

    // Runs when the last shared holder lets go, which may be after the state object is gone;
    // whatever dispose captures must therefore still be alive then.
    ~PreviewFile()
    {
        if (dispose)
            dispose(path);
    }
};

AudioDiagnosticsState::AudioDiagnosticsState(QString noteId, AudioDiagnosticsServices services, QObject *parent)
    : QObject(parent)
    , m_noteId(std::move(noteId))
    , m_services(std::move(services))
    , m_config(playground::developPreset())
{
}

AudioDiagnosticsState::~AudioDiagnosticsState() = default;

QString AudioDiagnosticsState::enhancedPath() const
{
    return m_preview ? m_preview->path : QString();
}

QString AudioDiagnosticsState::originalSizeText() const
{
    return diagnostics_format::humanBytes(m_originalSize);
}

QString AudioDiagnosticsState::enhancedSizeText() const
{
    return diagnostics_format::humanBytes(m_enhancedSize);
}

// The time and probe of an earlier run stay in their members after the preview is dropped, so the
// preview itself decides whether they are shown.
QString AudioDiagnosticsState::enhancedMeta() const
{
    return m_preview ? diagnostics_format::enhancedMeta(m_ffmpegMs, m_probe) : QString();
}

QString AudioDiagnosticsState::styleChipText() const
{
    // No style and a style with an empty name read the same on the chip.
    return m_styleName && !m_styleName->isEmpty() ? *m_styleName : QStringLiteral("Keep Original");
}

QString AudioDiagnosticsState::configSummary() const
{
    return playground::summarizeConfig(l10nForCurrentLocale(), m_config);
}

QString AudioDiagnosticsState::languageDisplay(const QString &languageCode) const
{
    return diagnostics_format::languageDisplay(m_language, lookupAppLocalizations(languageCode));
}

// An unknown name reads as false, the same as a switch that is off.
bool AudioDiagnosticsState::flag(const QString &field) const
{
    const FlagField *found = flagField(field);
    return found && m_config.*(found->member);
}

double AudioDiagnosticsState::value(const QString &field) const
{
    const ValueField *found = valueField(field);
    return found ? m_config.*(found->member) : 0.0;
}

// The one place that changes the configuration after construction. Refusing while busy keeps it
// fixed during a run, and refusing an equal value avoids a needless changed() signal. True only
// when something was stored.
bool AudioDiagnosticsState::setConfig(const EnhanceConfigOverride &config)
{
    if (busy() || config == m_config)
        return false;
    m_config = config;
    emit changed();
    return true;
}

void AudioDiagnosticsState::setFlag(const QString &field, bool on)
{
    if (const FlagField *found = flagField(field)) {
        // Edits a copy so that setConfig() can compare old with new and turn the change down as a
        // whole.
        EnhanceConfigOverride next = m_config;
        next.*(found->member) = on;
        setConfig(next);
    }
}

// Stores the number as given, without holding it to the slider's range; an unknown name is
// ignored.
void AudioDiagnosticsState::setValue(const QString &field, double value)
{
    if (const ValueField *found = valueField(field)) {
        EnhanceConfigOverride next = m_config;
        next.*(found->member) = value;
        setConfig(next);
    }
}

// A preset replaces the whole configuration, hand-made changes included; an unrecognised name does
// nothing.
void AudioDiagnosticsState::applyPreset(const QString &preset)
{
    if (preset == QLatin1String("develop"))
        setConfig(playground::developPreset());
    else if (preset == QLatin1String("safe"))
        setConfig(playground::safeDefaultsPreset());
}

// An unknown name gives an empty map. The knob position and the text are both worked out from the
// stored value, which is not altered here.
QVariantMap AudioDiagnosticsState::slider(const QString &field) const
{
    const ValueField *found = valueField(field);
    if (!found)
        return {};
    const playground::SliderSpec spec = found->spec();
    const double current = m_config.*(found->member);
    return {{QStringLiteral("minimum"), spec.minimum},     {QStringLiteral("maximum"), spec.maximum},
            {QStringLiteral("step"), spec.step},           {QStringLiteral("divisions"), spec.divisions()},
            {QStringLiteral("knob"), spec.knobValue(current)}, {QStringLiteral("text"), spec.valueText(current)}};
}

QVariantMap AudioDiagnosticsState::configMap() const
{
    QVariantMap map;
    for (const FlagField &field : kFlags)
        map.insert(QLatin1String(field.name), m_config.*(field.member));
    for (const ValueField &field : kValues)
        map.insert(QLatin1String(field.name), m_config.*(field.member));
    return map;
}

QVariantMap AudioDiagnosticsState::sliders() const
{
    QVariantMap map;
    for (const ValueField &field : kValues)
        map.insert(QLatin1String(field.name), slider(QLatin1String(field.name)));
    return map;
}

// Empty strings mean no choice and are stored as none, the form handed on to the transcription. A
// choice lasts until the next generate run, which reads the style from the note's row again.
void AudioDiagnosticsState::chooseStyle(const QString &styleId, const QString &styleName)
{
    if (busy())
        return;
    m_styleId = styleId.isEmpty() ? std::nullopt : std::optional<QString>(styleId);
    m_styleName = styleName.isEmpty() ? std::nullopt : std::optional<QString>(styleName);
    emit changed();
}

void AudioDiagnosticsState::chooseLanguage(const QString &code)
{
    if (busy() || code.isEmpty())
        return;
    m_language = code;
    emit changed();
}

void AudioDiagnosticsState::renderOriginalWaveform(const QString &path)
{
    logFailures(renderOriginalWaveformAndWait(path));
}

void AudioDiagnosticsState::generate(const QString &originalPath)
{
    logFailures(generateAndWait(originalPath));
}

void AudioDiagnosticsState::transcribeFromPreview()
{
    logFailures(transcribeAndWait());
}

// Static and with its arguments taken by value, so it touches no member and can finish after the
// state is deleted. Missing peaks and a thrown exception both come back as error text, and only
// the exception is logged here.
QCoro::Task<AudioDiagnosticsState::PeaksResult> AudioDiagnosticsState::peaksWithError(
    std::function<QCoro::Task<std::optional<WaveformPeaks>>(QString)> extract, QString path)
{
    PeaksResult result;
    try {
        auto extracting = extract(path);
        const std::optional<WaveformPeaks> peaks = co_await std::move(extracting);
        if (peaks)
            result.peaks = peaks->peaks;
        else
            result.error = l10nText(QStringLiteral("Peak extraction failed — see device logs for the FFmpeg tail."),
                                    QStringLiteral("Peak ထုတ်ယူလို့ မရပါ — FFmpeg အသေးစိတ်ကို device log မှာ ကြည့်ပါ။"));
    } catch (...) {
        const QString text = currentExceptionText();
        logLine(kTag, QStringLiteral("peak extraction exception: ") + text);
        result.error = QStringLiteral("Exception: ") + text;
    }
    co_return result;
}

QCoro::Task<> AudioDiagnosticsState::renderOriginalWaveformAndWait(QString path)
{
    // The path is remembered even when its extraction fails, so asking again for the same path
    // does not retry until another one has been asked for.
    if (m_lastWaveformPath == path || !m_services.extractPeaks)
        co_return;
    QPointer<AudioDiagnosticsState> self(this);
    // Set before the await: a repeated call meanwhile returns at once, and the check after the
    // await can tell whether this request is still the latest.
    m_lastWaveformPath = path;
    m_originalPeaks.clear();
    m_originalPeaksError.clear();
    m_originalPeaksLoading = true;
    emit changed();
    auto extracting = peaksWithError(m_services.extractPeaks, path);
    const PeaksResult result = co_await std::move(extracting);
    // A newer path was asked for meanwhile: its own extraction answers.
    if (!self || m_lastWaveformPath != path)
        co_return;
    m_originalPeaks = result.peaks;
    m_originalPeaksError = result.error;
    m_originalPeaksLoading = false;
    emit changed();
}

// Loads language and style from the note. A missing row or a failed query leaves the present
// values alone and does not stop the caller, because the exception ends here.
QCoro::Task<> AudioDiagnosticsState::refreshFromNote()
{
    if (!m_services.selectColumns)
        co_return;
    QPointer<AudioDiagnosticsState> self(this);
    try {
        auto selecting = m_services.selectColumns(m_noteId, QStringLiteral("language, style_id, style_name"));
        const std::optional<QJsonObject> row = co_await std::move(selecting);
        if (!self || !row)
            co_return;
        // A row without a language text gives "NONE", whereas a missing style id or name is stored
        // as none.
        m_language = textOf(*row, QStringLiteral("language")).value_or(QStringLiteral("NONE"));
        m_styleId = textOf(*row, QStringLiteral("style_id"));
        m_styleName = textOf(*row, QStringLiteral("style_name"));
        emit changed();
    } catch (...) {
        logLine(QStringLiteral("Diagnostics/playground"), QStringLiteral("refresh failed: ") + currentExceptionText());
    }
}

// Order matters: claim the busy flag, reread the note, drop the old preview, run the enhancer,
// publish the preview, then extract its peaks.
QCoro::Task<> AudioDiagnosticsState::generateAndWait(QString originalPath)
{
    if (busy() || !m_services.enhance)
        co_return;
    QPointer<AudioDiagnosticsState> self(this);
    // A local copy of the pointer, since the service is still needed for cleanup when this object
    // no longer exists.
    AudioEnhanceService *enhance = m_services.enhance;
    // Raised before the first await, so a second tap during the refresh is stopped by busy().
    m_generating = true;
    m_generateError.clear();
    emit changed();

    auto refreshing = refreshFromNote();
    co_await std::move(refreshing);
    if (!self)
        co_return;
    // Must come before the enhancer runs: previews share one file name, so releasing the old one
    // later would delete the newly written file.
    m_preview.reset();
    m_enhancedSize.reset();
    m_enhancedPeaks.clear();
    m_enhancedPeaksError.clear();
    m_enhancedPeaksLoading = true;
    emit changed();

    try {
        QElapsedTimer elapsed;
        elapsed.start();
        // The configuration cannot change under this run, as setConfig() refuses while generating
        // is set.
        auto enhancing = enhance->enhanceWithOverride(originalPath, m_config);
        const std::optional<QString> path = co_await std::move(enhancing);
        if (!self) {
            // Nobody will show or delete this preview any more.
            if (path)
                enhance->dispose(*path);
            co_return;
        }
        if (!path) {
            m_generating = false;
            m_generateError = l10nText(
                QStringLiteral("FFmpeg failed — check device logs for the filter chain error tail."),
                QStringLiteral("FFmpeg စနစ် လုပ်ဆောင်မှု အဆင်မပြေပါ — ဖိုင်ပြောင်းလဲမှု နည်းစဉ် (Filter chain) "
                               "အမှားအယွင်းကို သိရှိနိုင်ရန် စက်၏ အချက်အလက် မှတ်တမ်း (Device logs) တွင် စစ်ဆေးပါ"));
            emit changed();
            co_return;
        }
        // From here the file has an owner: if the probe throws or the section goes during it,
        // leaving the scope deletes the preview.
        auto preview = std::make_shared<PreviewFile>();
        preview->path = *path;
        // Captures the service and not this object, so the file can still be deleted after the
        // section is gone.
        preview->dispose = [enhance](QString file) { enhance->dispose(file); };
        const std::optional<qint64> originalSize = sizeOf(originalPath);
        const std::optional<qint64> enhancedSize = sizeOf(*path);
        // Read before the probe starts, so the time shown does not include probing.
        const qint64 ffmpegMs = elapsed.elapsed();
        auto probing = enhance->probe(*path);
        const std::optional<AudioProbe> probe = co_await std::move(probing);
        if (!self)
            co_return;
        // Path, sizes, time and probe are set together before one signal, so views never see a new
        // preview with old figures. Generating ends here, which makes the preview usable while its
        // peaks are still being extracted.
        m_generating = false;
        m_preview = preview;
        ++m_previewRevision;
        m_originalSize = originalSize;
        m_enhancedSize = enhancedSize;
        m_ffmpegMs = ffmpegMs;
        m_probe = probe;
        emit changed();

        if (m_services.extractPeaks) {
            auto extracting = peaksWithError(m_services.extractPeaks, *path);
            const PeaksResult peaks = co_await std::move(extracting);
            if (!self)
                co_return;
            m_enhancedPeaks = peaks.peaks;
            m_enhancedPeaksError = peaks.error;
        }
        m_enhancedPeaksLoading = false;
        emit changed();
    } catch (...) {
        // The text is taken first because it needs no member; the state is then touched only if it
        // still exists.
        const QString text = currentExceptionText();
        if (!self)
            co_return;
        m_generating = false;
        m_generateError = QStringLiteral("Unexpected error: ") + text;
        m_enhancedPeaksLoading = false;
        emit changed();
    }
}

QCoro::Task<> AudioDiagnosticsState::transcribeAndWait()
{
    if (busy() || !m_preview || !m_services.transcribeWithFile)
        co_return;
    QPointer<AudioDiagnosticsState> self(this);
    // Holds the preview until the transcription has read it, even when the section goes meanwhile.
    const std::shared_ptr<PreviewFile> preview = m_preview;
    // Blocks a new preview run for the duration, which would otherwise write over the file being
    // read.
    m_transcribing = true;
    m_transcribeError.clear();
    emit changed();
    // The transcription is given "NONE" both when no language is known and when it is an empty
    // text.
    const QString language = m_language && !m_language->isEmpty() ? *m_language : QStringLiteral("NONE");
    try {
        auto transcribing = m_services.transcribeWithFile(preview->path, language, m_styleId, m_styleName);
        co_await std::move(transcribing);
    } catch (...) {
        const QString text = currentExceptionText();
        if (self)
            m_transcribeError = QStringLiteral("Transcribe failed: ") + text;
    }
    // Reached after success and failure alike, so the busy state always clears and any error text
    // is announced by the same signal.
    if (self) {
        m_transcribing = false;
        emit changed();
    }
}

} // namespace corvella

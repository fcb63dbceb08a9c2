#pragma once

#include "core/models/translate_config.h"

#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <optional>

namespace corvella {

// One community category and whether members may start threads of its type.
struct CommunityCategory
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString type READ typeText CONSTANT)
    Q_PROPERTY(bool enabled MEMBER enabled CONSTANT)

public:
    QString key;
    QString label;
    std::optional<QString> type;
    bool enabled = true;

    QString typeText() const { return type.value_or(QString()); }
    bool operator==(const CommunityCategory &) const = default;
};

// The remote configuration: feature switches, limits and audio tuning decided by the backend for every
// installation. Immutable; `defaults()` is the built-in record used until a configuration has arrived.
struct AppConfig
{
    Q_GADGET
    Q_PROPERTY(int guestNoteLimit MEMBER guestNoteLimit CONSTANT)
    Q_PROPERTY(double audioLowVolumeWarningDb MEMBER audioLowVolumeWarningDb CONSTANT)
    Q_PROPERTY(int audioLowVolumeDurationMs MEMBER audioLowVolumeDurationMs CONSTANT)
    Q_PROPERTY(bool androidAudioSourceUnprocessed MEMBER androidAudioSourceUnprocessed CONSTANT)
    Q_PROPERTY(bool audioImportEnabled MEMBER audioImportEnabled CONSTANT)
    Q_PROPERTY(int audioImportMaxMb MEMBER audioImportMaxMb CONSTANT)
    Q_PROPERTY(int uploadAudioKbps MEMBER uploadAudioKbps CONSTANT)
    Q_PROPERTY(bool importShrinkEnabled MEMBER importShrinkEnabled CONSTANT)
    Q_PROPERTY(bool importSplitViaWorker MEMBER importSplitViaWorker CONSTANT)
    Q_PROPERTY(int importShrinkKbps MEMBER importShrinkKbps CONSTANT)
    Q_PROPERTY(int importShrinkMinKbps MEMBER importShrinkMinKbps CONSTANT)
    Q_PROPERTY(int importShrinkMinSeconds MEMBER importShrinkMinSeconds CONSTANT)
    Q_PROPERTY(bool videoImportEnabled MEMBER videoImportEnabled CONSTANT)
    Q_PROPERTY(bool macDictationEnabled MEMBER macDictationEnabled CONSTANT)
    Q_PROPERTY(int videoImportMaxSourceMb MEMBER videoImportMaxSourceMb CONSTANT)
    Q_PROPERTY(bool importYoutubeEnabled MEMBER importYoutubeEnabled CONSTANT)
    Q_PROPERTY(bool importDocumentEnabled MEMBER importDocumentEnabled CONSTANT)
    Q_PROPERTY(bool transcriptionNotifyEnabled MEMBER transcriptionNotifyEnabled CONSTANT)
    Q_PROPERTY(bool enableWebSearch MEMBER enableWebSearch CONSTANT)
    Q_PROPERTY(bool enableImageSearch MEMBER enableImageSearch CONSTANT)
    Q_PROPERTY(bool enableChatVoiceInput MEMBER enableChatVoiceInput CONSTANT)
    Q_PROPERTY(bool enableChatLanguageToggle MEMBER enableChatLanguageToggle CONSTANT)
    Q_PROPERTY(int chatVoiceMaxSeconds MEMBER chatVoiceMaxSeconds CONSTANT)
    Q_PROPERTY(bool enableNoteSuggestions MEMBER enableNoteSuggestions CONSTANT)
    Q_PROPERTY(bool enableMultiPhotoNote MEMBER enableMultiPhotoNote CONSTANT)
    Q_PROPERTY(int summaryDefaultMinSeconds MEMBER summaryDefaultMinSeconds CONSTANT)
    Q_PROPERTY(int chunkDurationSeconds MEMBER chunkDurationSeconds CONSTANT)
    Q_PROPERTY(int silenceAutoStopSeconds MEMBER silenceAutoStopSeconds CONSTANT)
    Q_PROPERTY(bool ffmpegAtempoEnabled MEMBER ffmpegAtempoEnabled CONSTANT)
    Q_PROPERTY(double ffmpegAtempoFactor MEMBER ffmpegAtempoFactor CONSTANT)
    Q_PROPERTY(bool ffmpegSilenceCollapseEnabled MEMBER ffmpegSilenceCollapseEnabled CONSTANT)
    Q_PROPERTY(bool ffmpegAfftdnEnabled MEMBER ffmpegAfftdnEnabled CONSTANT)
    Q_PROPERTY(bool ffmpegResample16kEnabled MEMBER ffmpegResample16kEnabled CONSTANT)
    Q_PROPERTY(double ffmpegLoudnormTargetLufs MEMBER ffmpegLoudnormTargetLufs CONSTANT)
    Q_PROPERTY(bool ffmpegValidatorEnabled MEMBER ffmpegValidatorEnabled CONSTANT)
    Q_PROPERTY(bool communityEnabled MEMBER communityEnabled CONSTANT)
    Q_PROPERTY(bool learnEnabled MEMBER learnEnabled CONSTANT)
    Q_PROPERTY(bool communityAsTab MEMBER communityAsTab CONSTANT)
    Q_PROPERTY(QList<CommunityCategory> communityCategories MEMBER communityCategories CONSTANT)
    Q_PROPERTY(bool retentionSweepEnabled MEMBER retentionSweepEnabled CONSTANT)
    Q_PROPERTY(TranslateConfig translate MEMBER translate CONSTANT)

public:
    static constexpr int kDefaultBitRate = 64;
    static constexpr int kDefaultImportShrinkKbps = 48;

    int guestNoteLimit = 0;
    double audioLowVolumeWarningDb = -72;
    int audioLowVolumeDurationMs = 7000;
    bool androidAudioSourceUnprocessed = false;
    // Off until a configuration arrives; a fetched configuration that lacks the key turns it on.
    bool audioImportEnabled = false;
    int audioImportMaxMb = 50;
    int uploadAudioKbps = kDefaultBitRate;
    bool importShrinkEnabled = false;
    bool importSplitViaWorker = false;
    int importShrinkKbps = kDefaultImportShrinkKbps;
    int importShrinkMinKbps = 64;
    int importShrinkMinSeconds = 120;
    bool videoImportEnabled = false;
    bool macDictationEnabled = false;
    int videoImportMaxSourceMb = 4096;
    bool importYoutubeEnabled = true;
    bool importDocumentEnabled = false;
    bool transcriptionNotifyEnabled = false;
    bool enableWebSearch = false;
    bool enableImageSearch = false;
    bool enableChatVoiceInput = false;
    bool enableChatLanguageToggle = true;
    int chatVoiceMaxSeconds = 30;
    bool enableNoteSuggestions = false;
    bool enableMultiPhotoNote = false;
    // The most pages of one photo note while multi-photo notes are on ("multi_photo_note_max_photos"); none
    // when the configuration does not give a whole number.
    std::optional<int> multiPhotoNoteMaxPhotos;
    int summaryDefaultMinSeconds = 180;
    int chunkDurationSeconds = 180;
    int silenceAutoStopSeconds = 60;
    bool ffmpegAtempoEnabled = false;
    double ffmpegAtempoFactor = 1.3;
    bool ffmpegSilenceCollapseEnabled = false;
    bool ffmpegAfftdnEnabled = false;
    bool ffmpegResample16kEnabled = false;
    double ffmpegLoudnormTargetLufs = -16;
    bool ffmpegValidatorEnabled = true;
    bool communityEnabled = false;
    bool learnEnabled = false;
    bool communityAsTab = false;
    QList<CommunityCategory> communityCategories;
    bool retentionSweepEnabled = false;
    TranslateConfig translate;

    // The built-in record.
    static AppConfig defaults() { return AppConfig(); }

    // Starts from the defaults and applies each key's rule. texts holds every value of the reply in its text
    // form (textMapOf); decoded is the reply itself. Keys without a rule are ignored. Never throws: a value
    // that does not parse or is out of range gives the key's default.
    static AppConfig fromMap(const QMap<QString, QString> &texts, const QJsonObject &decoded);

    // The bit rate rule: the trimmed text as an integer when it is 32, 40, 48, 56 or 64, otherwise 64.
    static int parseUploadAudioKbps(const std::optional<QString> &text);
    // "true" gives true, "false" false, anything else the fallback.
    static bool explicitFlag(const std::optional<QString> &text, bool fallback);

    bool operator==(const AppConfig &) const = default;
};

// The text form of one configuration value: "true", "false", "null", a number in its usual decimal form, a
// text as it is, and a list or an object in a readable form that is deliberately not JSON. A number written
// as a real keeps its decimal point ("5.0"); QJson keeps no trace of how a number was written, so the caller
// says (see keysWrittenAsReal).
QString configValueText(const QJsonValue &value, bool writtenAsReal = false);

// The top-level keys of a JSON object text whose values are numbers written with a fraction or an exponent
// (5.0, 1e3). Empty for anything that is not an object.
QSet<QString> keysWrittenAsReal(const QByteArray &json);

// Every value of the reply in its text form; realKeys are the keys whose numbers were written as reals.
QMap<QString, QString> textMapOf(const QJsonObject &reply, const QSet<QString> &realKeys = {});

} // namespace corvella

Q_DECLARE_METATYPE(corvella::CommunityCategory)
Q_DECLARE_METATYPE(corvella::AppConfig)

#pragma once

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct ps_decoder_s;

namespace corvella::backend {

// Where the recogniser's model files are: the acoustic model folder, the language model and the dictionary.
struct SpeechModel {
    QString acousticModel;
    QString languageModel;
    QString dictionary;

    // The English model as Debian lays it out in a folder ("en-us", "en-us.lm.bin", "cmudict-en-us.dict").
    static SpeechModel inFolder(const QString &folder);
    // The folder found when the backend was configured; empty when the model was not installed then.
    static QString defaultFolder();
    bool isInstalled() const;
};

// One recognised stretch of speech, times from the start of the audio.
struct Utterance {
    qint64 startMs = 0;
    qint64 endMs = 0;
    QString text;
};

// A PocketSphinx decoder fed 16 kHz mono 16-bit PCM. Utterances are split where its voice detection hears
// speech end, as the command-line recogniser does with a file, and filler words are dropped. Loading takes a
// couple of seconds, so a worker keeps one and reuses it; each stream starts from the state the decoder was
// loaded in, so what it hears does not depend on the streams before. One decoder must only be used by one
// thread.
class SpeechDecoder
{
public:
    static constexpr int kSampleRate = 16000;

    explicit SpeechDecoder(const SpeechModel &model);
    ~SpeechDecoder();
    SpeechDecoder(const SpeechDecoder &) = delete;
    SpeechDecoder &operator=(const SpeechDecoder &) = delete;

    bool isLoaded() const { return m_decoder != nullptr; }

    // Starts a new audio stream at time 0, with the noise level and the cepstral mean of a decoder just loaded.
    void begin();
    // Feeds samples; utterances that ended within them are appended to finished.
    void feed(const std::int16_t *samples, qsizetype count, QList<Utterance> *finished);
    // Ends the stream; the last utterance, if one was running, is appended to finished.
    void end(QList<Utterance> *finished);

private:
    void closeUtterance(QList<Utterance> *finished);
    void openUtterance();

    ::ps_decoder_s *m_decoder = nullptr;
    // The live cepstral mean as the decoder was loaded: the model's initial mean, and what it has summed of
    // the frames heard (nothing).
    struct LiveMean {
        std::vector<float> mean;
        std::vector<float> sum;
        int frames = 0;
    };
    LiveMean m_loadedMean;
    qint64 m_samplesFed = 0; // in this stream
    bool m_inUtterance = false;
    bool m_speechStarted = false;
};

} // namespace corvella::backend

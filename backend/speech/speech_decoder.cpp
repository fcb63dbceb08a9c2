#include "speech/speech_decoder.h"

#include "logging/log.h"

#include <QDir>
#include <QFileInfo>

#include <pocketsphinx.h>
#include <sphinxbase/err.h>

namespace corvella::backend {
namespace {

constexpr int kFramesPerSecond = 100;
constexpr qint64 kSamplesPerFrame = SpeechDecoder::kSampleRate / kFramesPerSecond;

// Silence, breath and noise entries of the dictionary, and sentence marks: never part of a transcript.
bool isFiller(const QString &word)
{
    return word.isEmpty() || word.startsWith(QLatin1Char('<')) || word.startsWith(QLatin1Char('['))
        || word.startsWith(QLatin1String("++"));
}

// "read(2)" is the second pronunciation of "read".
QString plainWord(const char *word)
{
    QString text = QString::fromUtf8(word);
    const qsizetype paren = text.indexOf(QLatin1Char('('));
    if (paren > 0 && text.endsWith(QLatin1Char(')')))
        text.truncate(paren);
    return text;
}

void silenceLibraryLog()
{
    // The library logs every step of loading to standard error; the backend's own log says what matters.
    static const bool done = [] {
        err_set_logfp(nullptr);
        return true;
    }();
    Q_UNUSED(done);
}

} // namespace

SpeechModel SpeechModel::inFolder(const QString &folder)
{
    const QDir dir(folder);
    return SpeechModel{dir.filePath(QStringLiteral("en-us")), dir.filePath(QStringLiteral("en-us.lm.bin")),
                       dir.filePath(QStringLiteral("cmudict-en-us.dict"))};
}

QString SpeechModel::defaultFolder()
{
#ifdef CORVELLA_SPEECH_MODEL_DIR
    return QStringLiteral(CORVELLA_SPEECH_MODEL_DIR);
#else
    return {};
#endif
}

bool SpeechModel::isInstalled() const
{
    return QFileInfo(acousticModel).isDir() && QFileInfo(languageModel).isFile() && QFileInfo(dictionary).isFile();
}

SpeechDecoder::SpeechDecoder(const SpeechModel &model)
{
    silenceLibraryLog();
    if (!model.isInstalled()) {
        logLine(QStringLiteral("speech"), QStringLiteral("the speech model is not installed"));
        return;
    }
    const QByteArray hmm = QFile::encodeName(model.acousticModel);
    const QByteArray lm = QFile::encodeName(model.languageModel);
    const QByteArray dict = QFile::encodeName(model.dictionary);
    cmd_ln_t *config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.constData(), "-lm", lm.constData(), "-dict",
                                   dict.constData(), nullptr);
    if (!config) {
        logLine(QStringLiteral("speech"), QStringLiteral("the speech model settings were refused"));
        return;
    }
    m_decoder = ps_init(config);
    cmd_ln_free_r(config);
    if (!m_decoder)
        logLine(QStringLiteral("speech"), QStringLiteral("the speech model did not load"));
}

SpeechDecoder::~SpeechDecoder()
{
    if (m_decoder) {
        if (m_inUtterance)
            ps_end_utt(m_decoder);
        ps_free(m_decoder);
    }
}

void SpeechDecoder::begin()
{
    if (!m_decoder)
        return;
    if (m_inUtterance)
        ps_end_utt(m_decoder);
    m_inUtterance = false;
    m_samplesFed = 0;
    // Word frames count from the decoder's first sample, across every stream it has heard.
    m_streamStartFrame = m_lifetimeSamples / kSamplesPerFrame;
    openUtterance();
}

void SpeechDecoder::openUtterance()
{
    ps_start_utt(m_decoder);
    m_inUtterance = true;
    m_speechStarted = false;
}

void SpeechDecoder::feed(const std::int16_t *samples, qsizetype count, QList<Utterance> *finished)
{
    if (!m_decoder || !m_inUtterance)
        return;
    // Blocks of the size the command-line recogniser reads, so voice detection sees the same steps.
    constexpr qsizetype kBlock = 2048;
    for (qsizetype offset = 0; offset < count; offset += kBlock) {
        const qsizetype size = std::min(kBlock, count - offset);
        ps_process_raw(m_decoder, samples + offset, size_t(size), FALSE, FALSE);
        m_samplesFed += size;
        m_lifetimeSamples += size;
        const bool inSpeech = ps_get_in_speech(m_decoder) != 0;
        if (inSpeech && !m_speechStarted)
            m_speechStarted = true;
        if (!inSpeech && m_speechStarted) {
            closeUtterance(finished);
            openUtterance();
        }
    }
}

void SpeechDecoder::end(QList<Utterance> *finished)
{
    if (!m_decoder || !m_inUtterance)
        return;
    if (m_speechStarted) {
        closeUtterance(finished);
    } else {
        ps_end_utt(m_decoder);
        m_inUtterance = false;
    }
}

void SpeechDecoder::closeUtterance(QList<Utterance> *finished)
{
    ps_end_utt(m_decoder);
    m_inUtterance = false;
    QStringList words;
    int firstFrame = -1;
    int lastFrame = -1;
    for (ps_seg_t *seg = ps_seg_iter(m_decoder); seg; seg = ps_seg_next(seg)) {
        const QString word = plainWord(ps_seg_word(seg));
        if (isFiller(word))
            continue;
        int start = 0;
        int stop = 0;
        ps_seg_frames(seg, &start, &stop);
        if (firstFrame < 0)
            firstFrame = start;
        lastFrame = stop;
        words << word;
    }
    if (words.isEmpty())
        return;
    const qint64 fedMs = m_samplesFed * 1000 / kSampleRate;
    const auto msOf = [this, fedMs](qint64 frame) {
        return std::clamp((frame - m_streamStartFrame) * 1000 / kFramesPerSecond, qint64(0), fedMs);
    };
    const qint64 endMs = msOf(lastFrame + 1);
    const qint64 startMs = std::min(endMs, msOf(firstFrame));
    finished->append(Utterance{startMs, endMs, words.join(QLatin1Char(' '))});
}

} // namespace corvella::backend

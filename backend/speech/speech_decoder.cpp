#include "speech/speech_decoder.h"

#include "logging/log.h"

#include <QDir>
#include <QFileInfo>

#include <pocketsphinx.h>
#include <sphinxbase/cmn.h>
#include <sphinxbase/err.h>
#include <sphinxbase/feat.h>

#include <algorithm>
#include <type_traits>

namespace corvella::backend {
namespace {

constexpr int kFramesPerSecond = 100;
static_assert(std::is_same_v<mfcc_t, float>, "the cepstral mean is kept as floats");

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
    if (!m_decoder) {
        logLine(QStringLiteral("speech"), QStringLiteral("the speech model did not load"));
        return;
    }
    const cmn_t *live = ps_get_feat(m_decoder)->cmn_struct;
    m_loadedMean.mean.assign(live->cmn_mean, live->cmn_mean + live->veclen);
    m_loadedMean.sum.assign(live->sum, live->sum + live->veclen);
    m_loadedMean.frames = live->nframe;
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
    // The voice detection's noise level and the live cepstral mean otherwise carry over from the worker's last
    // job: its audio would be cut and scored after audio it never heard, so the words it gives (and the search
    // that finds them) would depend on which jobs came before on that worker. Restored, every stream is decoded
    // as a decoder just loaded decodes it. A new stream also counts word frames from 0.
    ps_start_stream(m_decoder);
    cmn_t *live = ps_get_feat(m_decoder)->cmn_struct;
    std::copy(m_loadedMean.mean.begin(), m_loadedMean.mean.end(), live->cmn_mean);
    std::copy(m_loadedMean.sum.begin(), m_loadedMean.sum.end(), live->sum);
    live->nframe = m_loadedMean.frames;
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
    const auto msOf = [fedMs](qint64 frame) { return std::clamp(frame * 1000 / kFramesPerSecond, qint64(0), fedMs); };
    const qint64 endMs = msOf(lastFrame + 1);
    const qint64 startMs = std::min(endMs, msOf(firstFrame));
    finished->append(Utterance{startMs, endMs, words.join(QLatin1Char(' '))});
}

} // namespace corvella::backend

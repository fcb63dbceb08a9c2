/*
 * Derives what the import views show from the state copied by the base class, and forwards the
 * user's choices to the notifier. Nothing derived is stored: each getter works from the copy when
 * it is read, and the estimates also use the current time. A one-second timer therefore only has
 * to repeat changed() for the estimate to move between two state changes. Actions return at once,
 * and their results come back as new states.
 */
#include "features/imports/qml/import_run_model.h"

#include "core/l10n/app_localizations.h"
#include "core/models/import_eta.h"

namespace corvella {

namespace {

// Shared by the actions that return a task; without a notifier the call is not made. The call
// itself happens before this returns.
template<class Call>
void startWithout(QPointer<AudioImportNotifier> notifier, Call call)
{
    if (!notifier)
        return;
    // The task runs on by itself; its outcome shows in the state.
    [[maybe_unused]] auto running = call(*notifier);
}

} // namespace

ImportRunModel::ImportRunModel(QObject *parent)
    : AudioImportWatch(parent)
{
    m_tick.setInterval(1000);
    connect(&m_tick, &QTimer::timeout, this, &ImportRunModel::changed);
}

ImportRunModel::~ImportRunModel() = default;

void ImportRunModel::stateTaken()
{
    // Without a start time there is nothing to count from, so the timer stays off. Starting a
    // running QTimer restarts its interval, so each new state puts the next tick a full second
    // later.
    if (running() && m_state.startedAt)
        m_tick.start();
    else
        m_tick.stop();
}

bool ImportRunModel::running() const
{
    const AudioImportStep step = m_state.step;
    return step == AudioImportStep::validating || step == AudioImportStep::uploading || step == AudioImportStep::processing;
}

int ImportRunModel::stepIndex() const
{
    switch (m_state.step) {
    case AudioImportStep::uploading:
        return 1;
    case AudioImportStep::processing:
    // A completed import stays on the last step; validating, failed and remaining states fall to
    // 0.
    case AudioImportStep::completed:
        return 2;
    default:
        return 0;
    }
}

double ImportRunModel::fraction() const
{
    const ImportEtaSnapshot snapshot = import_eta::snapshot(m_state, QDateTime::currentDateTime());
    // The estimate is in percent, so 100 becomes 1; -1 stands for no estimate and must be tested
    // before the value is used as a width or share.
    return snapshot.source == ImportEtaSource::none ? -1 : snapshot.percent / 100;
}

QString ImportRunModel::etaLabel() const
{
    return import_eta::snapshot(m_state, QDateTime::currentDateTime()).label.value_or(QString());
}

// Tests for recovery just as sheetBody does, so title and body speak of the same case.
QString ImportRunModel::sheetTitle() const
{
    return hasRecovery()
        ? l10nText(QStringLiteral("Stopped Partway"), QStringLiteral("တစ်ဝက်မှာ ရပ်သွားပါတယ်"), "import run")
        : l10nText(QStringLiteral("Something went wrong"), QStringLiteral("တစ်ခုခု မှားယွင်းသွားပါတယ်"), "import");
}

QString ImportRunModel::sheetBody() const
{
    // Recovery details win over an error message, and the general text comes last. With 3 of 8
    // chunks completed the English text says "3 of 8 parts done"; the Burmese sentence names the
    // total first, hence the swapped order.
    if (const auto &recovery = m_state.recovery) {
        const QString done = QString::number(recovery->completedChunks);
        const QString total = QString::number(recovery->totalChunks);
        return l10nText(QStringLiteral("We got partway through your audio (") + done + QStringLiteral(" of ") + total
                            + QStringLiteral(" parts done) but couldn't process the rest."),
                        QStringLiteral("သင့်အသံဖိုင်ကို တစ်ဝက်အထိ လုပ်ပြီးပါပြီ (အပိုင်း ") + total
                            + QStringLiteral(" ပိုင်းမှာ ") + done
                            + QStringLiteral(" ပိုင်း ပြီးပါပြီ)၊ ဒါပေမဲ့ ကျန်တာကို ဆက်မလုပ်နိုင်ခဲ့ပါ။"));
    }
    // An empty message counts as none, so the sheet is not left blank.
    if (m_state.errorMessage && !m_state.errorMessage->isEmpty())
        return *m_state.errorMessage;
    return l10nText(QStringLiteral("Processing hit a snag. Your audio is safe — tap retry to try again."),
                    QStringLiteral("လုပ်ဆောင်နေရင်း အခက်အခဲ ကြုံသွားပါတယ်။ သင့်အသံဖိုင်ကတော့ လုံခြုံပါတယ် — "
                                   "ထပ်မံကြိုးစားဖို့ နှိပ်လိုက်ပါ။"));
}

void ImportRunModel::start(const QString &language, const QString &styleId)
{
    // Arguments left out in QML arrive as empty strings; they become nullopt, so the notifier can
    // tell "not chosen" from a value. The lambda may capture both by reference because it runs
    // before this method returns.
    const std::optional<QString> lang = language.isEmpty() ? std::nullopt : std::optional<QString>(language);
    const std::optional<QString> style = styleId.isEmpty() ? std::nullopt : std::optional<QString>(styleId);
    startWithout(m_notifier, [&](AudioImportNotifier &n) { return n.startImport(lang, style); });
}

void ImportRunModel::cancel()
{
    if (m_notifier)
        m_notifier->cancelImport();
}

void ImportRunModel::retry()
{
    startWithout(m_notifier, [](AudioImportNotifier &n) { return n.retryImport(); });
}

void ImportRunModel::resume()
{
    startWithout(m_notifier, [](AudioImportNotifier &n) { return n.resumeFromFailedChunk(); });
}

void ImportRunModel::skip()
{
    startWithout(m_notifier, [](AudioImportNotifier &n) { return n.skipFailedChunk(); });
}

} // namespace corvella

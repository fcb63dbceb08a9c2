#pragma once

#include "core/state/serial_steps.h"
#include "domain/dictation/data/dictation_clip_store.h"
#include "domain/dictation/models/dictation_entry.h"
#include "domain/dictation/models/dictation_output.h"
#include "providers/provider_scope.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPointer>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

namespace corvella {

class BackendClient;
class Preferences;

struct DictationRepositoryOptions
{
    // Neither is owned; both must outlive the repository.
    BackendClient *client = nullptr;
    Preferences *preferences = nullptr;
    // The folder of kept clips.
    QString clipFolder;
    // The local time; tests move it.
    std::function<QDateTime()> now;
};

// The dictation history: written dictations in the backend table "dictations", failed clips and takes
// without speech in a list kept on this device (with the clips in their own folder). Every change of the
// local list (and every read, which drops expired entries) runs in one queue, so overlapping changes all
// stay. historyChanged tells the history to load again.
class DictationRepository : public QObject
{
    Q_OBJECT
public:
    static inline const QString localKey = QStringLiteral("dictation_local_v1");
    static inline const QString localBackupKey = QStringLiteral("dictation_local_v1.bak");
    static inline const QString keepHistoryKey = QStringLiteral("dictation_keep_history");

    explicit DictationRepository(DictationRepositoryOptions options, QObject *parent = nullptr);

    // Every entry, newest first. A failed server read leaves the local entries alone, or fails when there
    // are none.
    QCoro::Task<QList<DictationEntry>> history();
    // These never throw: a failure is logged.
    QCoro::Task<> addWritten(std::optional<QString> app, DictationOutput output, std::optional<QString> spoken,
                             QString text, double seconds);
    QCoro::Task<> addFailed(std::optional<QString> app, QByteArray audio, QString mime, double seconds);
    QCoro::Task<> addNotHeard(QString verdict);
    // These pass their failures on.
    QCoro::Task<> remove(DictationEntry entry);
    QCoro::Task<> updateText(DictationEntry entry, QString text);
    // Stops at the first failure: a failed server delete leaves the local list as it was.
    QCoro::Task<> clearAll();
    // The kept clip's bytes, none when it has none.
    std::optional<QByteArray> clip(const DictationEntry &entry) const;

    bool keepHistory() const;
    void setKeepHistory(bool on);

signals:
    void historyChanged();

private:
    std::optional<QString> signedInUserId() const;
    QList<DictationEntry> readLocal();
    void writeLocal(const QList<DictationEntry> &entries);
    QCoro::Task<QList<DictationEntry>> localEntries();
    QCoro::Task<> addLocal(DictationEntry entry);
    QCoro::Task<> keepFailed(DictationEntry entry, QByteArray audio);
    QCoro::Task<QList<DictationEntry>> written();
    void announce();

    DictationRepositoryOptions m_options;
    DictationClipStore m_clips;
    SerialSteps m_localSteps;
};

extern const Provider<DictationRepository> dictationRepositoryProvider;

} // namespace corvella

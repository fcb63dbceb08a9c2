#pragma once

#include "features/recording/panel/panel_mode.h"
#include "providers/provider.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

namespace corvella {

// What the recorder reads of the audio import that runs through it.
struct RecorderImportState
{
    PanelImportStep step = PanelImportStep::idle;
    // Of the chosen file; none until it is known.
    std::optional<double> durationSeconds;
    // The note the import creates or created.
    std::optional<QString> noteId;
    // A file is chosen (its path and name are known), and a server job is followed.
    bool hasFile = false;
    bool hasJob = false;
    QString statusMessage;
    QString errorMessage;
    // The followed job's own status ("refining" while the text is polished).
    QString jobStatus;
    std::optional<int> completedChunks;
    std::optional<int> totalChunks;
    // A job in parts that stopped part-way and can go on from there.
    bool recovery = false;

    bool operator==(const RecorderImportState &) const = default;
};

// The audio import service as the recorder uses it. The app puts the real import in place; until then nothing
// is ever imported: the state stays idle and every operation does nothing.
class RecorderImportSource : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~RecorderImportSource() override;

    virtual RecorderImportState state() const = 0;
    // The estimated share done at the given time, in percent (0 to 95); none while there is no estimate.
    virtual std::optional<double> progressPercent(const QDateTime &now) const = 0;
    // The time left as the estimate words it ("~3 min remaining"); empty without an estimate.
    virtual QString remainingLabel(const QDateTime &now) const
    {
        Q_UNUSED(now)
        return {};
    }
    // Cancels what runs, forgets the file and returns to idle.
    virtual void reset() = 0;
    // Forgets the chosen file.
    virtual void clearFile() = 0;
    // Starts the import of the chosen file; it runs on by itself and reports through the state. The mode is
    // "simple" (transcribed and refined in the style) or "summary".
    virtual void startImport(QString outputLanguage, std::optional<QString> styleId, QString transcriptionMode) = 0;
    // Stops the run and its server job, and returns to idle.
    virtual void cancelImport() {}
    // A failed import that can be sent again as it was.
    virtual bool canRetryImport() const { return false; }
    // Sends a failed import again; it runs on by itself.
    virtual void retryImport() {}

signals:
    void stateChanged();
};

extern const Provider<RecorderImportSource> recorderImportSourceProvider;

} // namespace corvella

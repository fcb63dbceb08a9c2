#pragma once

#include "core/errors/capture_error.h"
#include "features/imports/image_processing/new_photo_note_follow_up.h"
#include "features/imports/image_processing/photo_note_backend.h"
#include "features/imports/image_processing/processing_rules.h"

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <optional>

#include <qcoro/qcorotask.h>

namespace corvella {

// What a run of the processing screen talks to. Tests give the backend calls of a stand-in and record the
// rest; the app builds them from its providers (imageProcessingServices). Shared, since a run that waits keeps
// them after its screen is gone; without a backend the run counts as signed out, without a follow-up nothing
// follows a new note.
struct ImageProcessingServices
{
    std::shared_ptr<PhotoNoteBackend> backend;
    std::shared_ptr<NewPhotoNoteFollowUp> followUp;
};

// One photo note in the making: reads the pages' text, refines it, titles and saves the note, and asks to
// leave for the note. It keeps the step, the error and the counters the screen shows. A cancel is
// cooperative: requests already sent finish, and what they answer is dropped.
class ImageProcessingRun : public QObject
{
    Q_OBJECT

public:
    ImageProcessingRun(ImageProcessingServices services, CapturedPhotos photos, QString language,
                       std::optional<QString> styleId, QObject *parent = nullptr);
    ~ImageProcessingRun() override;

    ImageStep step() const { return m_step; }
    const std::optional<CaptureError> &error() const { return m_error; }
    int pagesFailed() const { return m_pagesFailed; }
    int pageCount() const { return int(m_photos.size()); }
    const CapturedPhotos &photos() const { return m_photos; }
    const QString &language() const { return m_language; }
    const std::optional<QString> &styleId() const { return m_styleId; }
    QString batchId() const { return m_batchId; }
    bool cancelled() const { return m_cancelled; }
    qint64 elapsedSeconds() const { return m_elapsedSeconds; }
    int messageCounter() const { return m_messageCounter; }
    int tipIndex() const { return m_tipIndex; }
    // Whether the screen's timers run; false once the run is gone (for tests of their lifetime).
    bool timersActive() const;

    // Starts the timers and the run.
    void start();
    // After the user confirmed: stop at the next step and leave without a note.
    void cancel();
    // From the error step only: a new batch, the same pages.
    void retry();

signals:
    void changed();
    void ticked();
    // Leave the screen; location is the note's page, or empty to go back without one.
    void leaveRequested(const QString &location);
    // Tell the user something after the note was saved.
    void notice(const QString &text);

private:
    QCoro::Task<void> run(quint64 generation);
    // The note is saved: what follows a new note, then the screen leaves for it.
    void complete(const ImageProcessingServices &services, const QString &noteId, const QString &refinedText,
                  int pageCount);
    bool stillWanted(quint64 generation) const;
    void fail(CaptureError error);
    void setStep(ImageStep step);

    ImageProcessingServices m_services;
    CapturedPhotos m_photos;
    QString m_language;
    std::optional<QString> m_styleId;
    ImageStep m_step = ImageStep::reading;
    std::optional<CaptureError> m_error;
    bool m_cancelled = false;
    int m_pagesFailed = 0;
    QString m_batchId;
    QDateTime m_started;
    qint64 m_elapsedSeconds = 0;
    int m_messageCounter = 0;
    int m_tipIndex = 0;
    quint64 m_generation = 0;
    QTimer m_elapsedTimer;
    QTimer m_messageTimer;
    QTimer m_tipTimer;
};

} // namespace corvella

#pragma once

#include "core/network/triage_timer.h"
#include "core/providers/scope_attached_object.h"
#include "domain/transcription/recording/transcription_state.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace corvella {

class MotionPreference;
class ProcessingRequest;
class TranscriptionNotifier;

// The processing screen's logic: starts the append of its request, mirrors the transcription state, runs the
// elapsed clock (1 s), the rotating progress line (2.5 s) and the tips (5 s), and closes the screen with the
// result once the note holds the recording or the user confirmed Cancel.
class ProcessingScreenController : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString requestId READ requestId WRITE setRequestId NOTIFY requestIdChanged)
    Q_PROPERTY(bool showsError READ showsError NOTIFY viewChanged)
    Q_PROPERTY(bool refining READ refining NOTIFY viewChanged)
    Q_PROPERTY(bool working READ working NOTIFY viewChanged)
    Q_PROPERTY(bool animate READ animate NOTIFY viewChanged)
    Q_PROPERTY(QString stepCounter READ stepCounter NOTIFY viewChanged)
    Q_PROPERTY(QString stepLabel READ stepLabel NOTIFY viewChanged)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY viewChanged)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY viewChanged)
    Q_PROPERTY(int tipIndex READ tipIndex NOTIFY viewChanged)
    Q_PROPERTY(QString tipText READ tipText NOTIFY viewChanged)
    Q_PROPERTY(int highlightedDot READ highlightedDot NOTIFY viewChanged)
    Q_PROPERTY(QString errorTitle READ errorTitle NOTIFY viewChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY viewChanged)
    Q_PROPERTY(QString retryLabel READ retryLabel NOTIFY viewChanged)
    Q_PROPERTY(QString cancelLabel READ cancelLabel NOTIFY viewChanged)
    Q_PROPERTY(QString cancelTitle READ cancelTitle NOTIFY viewChanged)
    Q_PROPERTY(QString cancelMessage READ cancelMessage NOTIFY viewChanged)
    Q_PROPERTY(QString cancelConfirmLabel READ cancelConfirmLabel NOTIFY viewChanged)
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)

public:
    static constexpr std::chrono::milliseconds kElapsedTick{1000};
    static constexpr std::chrono::milliseconds kMessageTick{2500};
    static constexpr std::chrono::milliseconds kTipTick{5000};

    struct Deps
    {
        TranscriptionNotifier &transcription;
        // The request the screen appends; none when it is gone (the screen then only offers Cancel).
        ProcessingRequest *request = nullptr;
        // The output language and style chosen for the note when processing starts.
        std::function<QString()> selectedLanguage;
        std::function<std::optional<QString>()> selectedStyleId;
        // Closes the screen's page.
        std::function<void()> closePage;
        // Decorative motion stops while the user asks for reduced motion; none: it runs.
        MotionPreference *motion = nullptr;
        // A clock that only moves forward, and the one-shot timers that drive the screen; the event loop's when
        // empty.
        std::function<std::chrono::milliseconds()> now;
        std::function<std::unique_ptr<TriageTimer>()> timers;
    };

    explicit ProcessingScreenController(QObject *parent = nullptr);
    ~ProcessingScreenController() override;

    // Takes its services; the screen's start time is now.
    void attach(Deps deps);

    QString requestId() const { return m_requestId; }
    void setRequestId(const QString &id);

    bool showsError() const { return m_state.step == TranscriptionStep::error; }
    bool refining() const { return m_state.step == TranscriptionStep::refining; }
    // The decorative motion runs only while work goes on.
    bool working() const;
    // The pulse, the glyph's motion and the moving bar: while working, and not under reduced motion.
    bool animate() const;
    QString stepCounter() const;
    QString stepLabel() const;
    QString elapsedText() const;
    QString statusLine() const;
    int tipIndex() const { return m_tipIndex; }
    QString tipText() const;
    // The dot (0 to 2) drawn long and solid: the tip's own while it is one of the first three, else none (-1).
    int highlightedDot() const { return m_tipIndex < 3 ? m_tipIndex : -1; }
    QString errorTitle() const;
    QString errorMessage() const;
    QString retryLabel() const;
    QString cancelLabel() const;
    QString cancelTitle() const;
    QString cancelMessage() const;
    QString cancelConfirmLabel() const;
    bool isClosed() const { return m_closed; }

    // Starts the append (and Retry repeats it with the same audio). The screen does not wait for it.
    Q_INVOKABLE void start();
    // The user confirmed Cancel: stops the append and closes the screen with false.
    Q_INVOKABLE void confirmCancel();

signals:
    void requestIdChanged();
    void viewChanged();
    void closedChanged();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    void onStateChanged();
    void close(bool appended);
    void schedule(TriageTimer &timer, std::chrono::milliseconds every, std::function<void()> tick);

    std::optional<Deps> m_deps;
    QString m_requestId;
    QPointer<ProcessingRequest> m_request;
    QPointer<MotionPreference> m_motion;
    TranscriptionState m_state;
    std::chrono::milliseconds m_startedAt{0};
    std::chrono::milliseconds m_elapsed{0};
    int m_tipIndex = 0;
    int m_messageCounter = 0;
    bool m_closed = false;
    std::unique_ptr<TriageTimer> m_elapsedTimer;
    std::unique_ptr<TriageTimer> m_messageTimer;
    std::unique_ptr<TriageTimer> m_tipTimer;
    QMetaObject::Connection m_stateConnection;
    QMetaObject::Connection m_localeConnection;
};

} // namespace corvella

#pragma once

// The who-spoke tile of a note's suggestions: "Listening for voices…" while the backend still finds the voices
// (no taps then, and the note reloads 15 seconds after every new configuration of the tile), else the number
// of people and a tap that opens the who-spoke sheet.

#include "core/providers/scope_attached_object.h"
#include "domain/notes/models/note.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>
#include <QVariant>

#include <optional>

namespace corvella {

class WhoSpokeTileModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariant note READ note WRITE setNote NOTIFY shownChanged)
    Q_PROPERTY(QString surface MEMBER m_surface NOTIFY surfaceChanged)
    Q_PROPERTY(bool shows READ shows NOTIFY shownChanged)
    Q_PROPERTY(bool listening READ listening NOTIFY shownChanged)
    Q_PROPERTY(QString title READ title NOTIFY shownChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY shownChanged)

public:
    static constexpr int kRefreshMs = 15000;

    explicit WhoSpokeTileModel(QObject *parent = nullptr);
    ~WhoSpokeTileModel() override;

    QVariant note() const;
    void setNote(const QVariant &note);
    bool shows() const;
    bool listening() const;
    QString title() const;
    QString subtitle() const;
    // The reload waiting to run, for the page's tests.
    bool refreshPending() const { return m_refreshTimer.isActive(); }
    int refreshRemainingMs() const { return m_refreshTimer.remainingTime(); }

    // Opens the who-spoke sheet (in the page's side column when it has one); nothing while listening.
    Q_INVOKABLE void open(QQuickItem *context);

signals:
    void shownChanged();
    void surfaceChanged();
    // The page has no side column: the view shows the sheet over the window.
    void sheetRequested(QString noteId);

protected:
    void attachTo(ProviderScope &scope) override;

private:
    // Arms a new one-shot reload while the card is listening, cancelling the pending one.
    void schedule();
    void reload();

    QPointer<ProviderScope> m_scope;
    std::optional<Note> m_note;
    QString m_surface = QStringLiteral("simple");
    QTimer m_refreshTimer;
};

} // namespace corvella

#pragma once

#include "core/models/style_template.h"
#include "core/state/async_value.h"
#include "providers/provider_scope.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <QCoroTask>

#include <optional>

namespace corvella {

class SignedInUserTracker;
class StyleBackend;

// The catalogue templates the signed-in user keeps, by template sort order. It loads when first read, again
// after each of its writes and on reload(), and starts over for another user (empty without one). A load that
// finds the library empty seeds the default templates, so a new user always starts with some.
class UserStyleLibraryNotifier : public QObject
{
    Q_OBJECT
public:
    using State = AsyncValue<QList<StyleTemplate>>;

    explicit UserStyleLibraryNotifier(ProviderScope &scope, QObject *parent = nullptr);
    ~UserStyleLibraryNotifier() override;

    const State &state() const { return m_state; }
    // The templates held, none while nothing is.
    QList<StyleTemplate> templates() const { return m_state.value.value_or(QList<StyleTemplate>{}); }
    bool holds(const QString &templateId) const;

    // Loads again; a load still running is overtaken.
    void reload();
    // Seeds the default templates, points the profile's default style at the chosen one (whatever it was) and
    // loads again. Never fails: a failed step is logged and the rest goes on.
    QCoro::Task<> seedDefaults();
    // Without a user these do nothing. A backend failure (a template already there answers "23505") passes to
    // the caller and nothing is reloaded.
    QCoro::Task<> addStyle(QString templateId);
    QCoro::Task<> removeStyle(QString templateId);

    // The template "Keep Original" (exactly so named) of a non-empty list, else its first.
    static QString pickDefault(const QList<StyleTemplate> &templates);

signals:
    void stateChanged();

private:
    QCoro::Task<> build(quint64 generation);
    // The seeded templates, none on any failure.
    QCoro::Task<QList<StyleTemplate>> seedDefaultStyles(QString userId);
    QCoro::Task<> ensureProfileDefault(QString userId, QString styleId);
    void setState(State state);
    std::optional<QString> userId() const;

    QPointer<ProviderScope> m_scope;
    QPointer<StyleBackend> m_backend;
    SignedInUserTracker *m_user = nullptr;
    State m_state;
    quint64 m_generation = 0;
};

extern const Provider<UserStyleLibraryNotifier> userStyleLibraryProvider;

} // namespace corvella

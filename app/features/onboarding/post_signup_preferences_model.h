#pragma once

#include "core/providers/scope_attached_object.h"
#include "features/onboarding/post_signup_preferences.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVariantList>

namespace corvella {

class ProviderScope;

// The survey sheet's state: the options with what is chosen, whether Finish may be pressed, and the save.
// Texts follow the app language. Starts empty each time a sheet makes one.
class PostSignupPreferencesModel : public ScopeAttachedObject
{
    Q_OBJECT
    QML_ELEMENT
    // Each {id, icon, label, selected}.
    Q_PROPERTY(QVariantList useCases READ useCases NOTIFY changed)
    Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)
    Q_PROPERTY(bool canFinish READ canFinish NOTIFY changed)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString useCaseTitle READ useCaseTitle NOTIFY changed)
    Q_PROPERTY(QString useCaseLine READ useCaseLine NOTIFY changed)
    Q_PROPERTY(QString sourceTitle READ sourceTitle NOTIFY changed)
    Q_PROPERTY(QString sourceLine READ sourceLine NOTIFY changed)
    Q_PROPERTY(QString finishLabel READ finishLabel NOTIFY changed)
    Q_PROPERTY(QString footNote READ footNote NOTIFY changed)
public:
    explicit PostSignupPreferencesModel(QObject *parent = nullptr);

    QVariantList useCases() const;
    QVariantList sources() const;
    bool canFinish() const { return m_choices.canFinish() && !m_saving; }
    bool saving() const { return m_saving; }
    static QString useCaseTitle();
    static QString useCaseLine();
    static QString sourceTitle();
    static QString sourceLine();
    static QString finishLabel();
    static QString footNote();

    Q_INVOKABLE void toggleUseCase(const QString &id);
    Q_INVOKABLE void chooseSource(const QString &id);
    // Saves the answers once; finished follows when they are stored (or the save failed).
    Q_INVOKABLE void finish();

signals:
    void changed();
    void finished();

protected:
    void attachTo(ProviderScope &scope) override;

private:
    QCoro::Task<void> save();

    PostSignupChoices m_choices;
    bool m_saving = false;
};

} // namespace corvella

#pragma once

#include "core/models/user_style.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <QCoroTask>

#include <exception>
#include <optional>

namespace corvella {

class ProviderScope;

// The custom style form: the typed name, description and instructions (held to their limits, pasted text
// too), the chosen level, and the save through the custom styles. While it saves, nothing can be changed.
class CustomStyleFormState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // The style to edit as a row ({id, user_id, name, ...}); empty to create one. Given before completion.
    Q_PROPERTY(QVariantMap initial READ initial WRITE setInitial NOTIFY formChanged)
    Q_PROPERTY(bool editing READ editing NOTIFY formChanged)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY formChanged)
    Q_PROPERTY(QString description READ description WRITE setDescription NOTIFY formChanged)
    Q_PROPERTY(QString instructions READ instructions WRITE setInstructions NOTIFY formChanged)
    Q_PROPERTY(QString level READ level WRITE setLevel NOTIFY formChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY formChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY formChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY formChanged)
    Q_PROPERTY(QVariantList levelOptions READ levelOptions NOTIFY formChanged)

public:
    static constexpr int kNameLimit = 60;
    static constexpr int kDescriptionLimit = 120;
    static constexpr int kInstructionsLimit = 2000;

    explicit CustomStyleFormState(QObject *parent = nullptr);
    ~CustomStyleFormState() override;

    void setScope(ProviderScope *scope);
    void classBegin() override {}
    void componentComplete() override;

    QVariantMap initial() const;
    void setInitial(const QVariantMap &row);
    bool editing() const { return m_initial.has_value(); }
    const QString &name() const { return m_name; }
    void setName(const QString &text);
    const QString &description() const { return m_description; }
    void setDescription(const QString &text);
    const QString &instructions() const { return m_instructions; }
    void setInstructions(const QString &text);
    const QString &level() const { return m_level; }
    void setLevel(const QString &level);
    bool saving() const { return m_saving; }
    const QString &errorText() const { return m_errorText; }
    bool canSubmit() const;
    // {value, title, caption, selected}: selected only where the level equals the value exactly.
    QVariantList levelOptions() const;

    // Saves; on success `saved` carries the stored row.
    Q_INVOKABLE void submit();

    // The text shown for a failed save: the permission text for a refusal by the access rules, the network
    // text for a transient or network failure, else the friendly message.
    static QString readableError(const std::exception_ptr &failure);
    // Text held to a limit of characters.
    static QString clamped(const QString &text, int limit);

signals:
    void formChanged();
    void saved(const QVariantMap &style);

private:
    QCoro::Task<> save(QString name, QString description, QString instructions);

    QPointer<ProviderScope> m_scope;
    std::optional<UserStyle> m_initial;
    QString m_name;
    QString m_description;
    QString m_instructions;
    QString m_level = QStringLiteral("MEDIUM");
    bool m_saving = false;
    QString m_errorText;
};

// A custom style as the views pass it, and back.
QVariantMap userStyleMap(const UserStyle &style);
std::optional<UserStyle> userStyleFromMap(const QVariantMap &row);

} // namespace corvella

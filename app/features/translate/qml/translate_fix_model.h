#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>

namespace corvella {

// The fix sheet's choices for one turn: what it was said in (the heard language, mine, theirs and any added
// through More) and what it should go into (mine, theirs and its old target, never the language it was said
// in). "Translate again" is offered only once either choice differs from what the turn had.
class TranslateFixModel : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString heardLang READ heardLang WRITE setHeardLang NOTIFY choicesChanged)
    Q_PROPERTY(QString myLang READ myLang WRITE setMyLang NOTIFY choicesChanged)
    // Empty when the screen knows no other language yet.
    Q_PROPERTY(QString theirLang READ theirLang WRITE setTheirLang NOTIFY choicesChanged)
    Q_PROPERTY(QString toLang READ toLang WRITE setToLang NOTIFY choicesChanged)
    Q_PROPERTY(QString heard READ heard NOTIFY choicesChanged)
    Q_PROPERTY(QString to READ to NOTIFY choicesChanged)
    // Chips: {code, label, note, selected}.
    Q_PROPERTY(QVariantList saidInChips READ saidInChips NOTIFY choicesChanged)
    Q_PROPERTY(QVariantList intoChips READ intoChips NOTIFY choicesChanged)
    Q_PROPERTY(bool changed READ changed NOTIFY choicesChanged)
public:
    explicit TranslateFixModel(QObject *parent = nullptr);

    QString heardLang() const { return m_heardLang; }
    void setHeardLang(const QString &code);
    QString myLang() const { return m_myLang; }
    void setMyLang(const QString &code);
    QString theirLang() const { return m_theirLang; }
    void setTheirLang(const QString &code);
    QString toLang() const { return m_toLang; }
    void setToLang(const QString &code);
    QString heard() const { return m_heard; }
    QString to() const { return m_to; }

    QStringList saidIn() const;
    QStringList into() const;
    QVariantList saidInChips() const;
    QVariantList intoChips() const;
    bool changed() const { return m_heard != m_heardLang || m_to != m_toLang; }

    Q_INVOKABLE void pickHeard(const QString &code);
    Q_INVOKABLE void pickTo(const QString &code);
    // A language the language sheet answered through More: listed once, then taken as the heard one.
    Q_INVOKABLE void addMore(const QString &code);
    // {heardLang, toLang} as chosen.
    Q_INVOKABLE QVariantMap result() const;

signals:
    void choicesChanged();

private:
    QString m_heardLang;
    QString m_myLang;
    QString m_theirLang;
    QString m_toLang;
    QString m_heard;
    QString m_to;
    QStringList m_extra;
};

} // namespace corvella

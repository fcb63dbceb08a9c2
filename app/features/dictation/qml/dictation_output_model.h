#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QStringList>

namespace corvella {

class DictationOutputNotifier;
class ProviderScope;

// What the dictation output controls show of the output choice and what they change: the language the
// words are written in and the style of their wording. Nothing is kept here; every change goes to the
// choice, whose new value every control shows.
class DictationOutputModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY changed)
    Q_PROPERTY(QString languageText READ languageText NOTIFY changed)
    Q_PROPERTY(QString styleText READ styleText NOTIFY changed)
    // Highlighted while the choice differs from "as spoken".
    Q_PROPERTY(bool languageChanged READ languageChanged NOTIFY changed)
    Q_PROPERTY(bool styleChanged READ styleChanged NOTIFY changed)
    Q_PROPERTY(int styleIndex READ styleIndex NOTIFY changed)
    Q_PROPERTY(QStringList styleLabels READ styleLabels NOTIFY changed)

public:
    explicit DictationOutputModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    void attachTo(ProviderScope &scope);

    QString languageCode() const;
    QString languageText() const;
    QString styleText() const;
    bool languageChanged() const;
    bool styleChanged() const { return styleIndex() != 0; }
    int styleIndex() const;
    QStringList styleLabels() const;

    // A code the language picker returned; an empty one (the picker dismissed) changes nothing.
    Q_INVOKABLE void setLanguage(const QString &code);
    Q_INVOKABLE void setStyle(int index);

signals:
    void changed();

private:
    QPointer<DictationOutputNotifier> m_output;
};

} // namespace corvella

#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

namespace corvella {

// The views' side of the catalogue. QML uses it through the L10n singleton (L10n.qml), which passes the
// language code into every call so that bindings are evaluated again when the language changes.
class AppLanguage : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // "en" or "my": viewLanguageCode(), followed on every change of currentAppLocale.
    Q_PROPERTY(QString languageCode READ languageCode NOTIFY languageCodeChanged)

public:
    explicit AppLanguage(QObject *parent = nullptr);

    QString languageCode() const { return m_languageCode; }

    Q_INVOKABLE QString notesListSearchMatchesInFolder(const QString &languageCode, int count,
                                                       const QString &folder) const;
    Q_INVOKABLE QString tasksGroupingByDate(const QString &languageCode) const;
    Q_INVOKABLE QString tasksGroupingByDue(const QString &languageCode) const;
    Q_INVOKABLE QString tasksGroupingByPriority(const QString &languageCode) const;
    Q_INVOKABLE QString tasksGroupingByAssignee(const QString &languageCode) const;
    Q_INVOKABLE QString tasksGroupingByNote(const QString &languageCode) const;
    Q_INVOKABLE QString homeTimeOfDay(const QString &languageCode, const QString &period, const QString &time) const;
    Q_INVOKABLE QString deviceWord(const QString &languageCode) const;
    Q_INVOKABLE bool hasMyanmar(const QString &text) const;
    Q_INVOKABLE double readingBodyLineHeight(const QString &text) const;

signals:
    void languageCodeChanged();

private:
    void refresh();

    QString m_languageCode;
};

} // namespace corvella

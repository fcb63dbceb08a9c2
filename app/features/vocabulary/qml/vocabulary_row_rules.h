#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QStringList>

namespace corvella {

// What the vocabulary list's views decide: which spellings a row lists, whether it warns, which pill it
// wears, when the footer says the list is full and when the add row counts characters or lets Add go.
class VocabularyRowRules : public QObject
{
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int cap READ cap CONSTANT)
    Q_PROPERTY(int maxLength READ maxLength CONSTANT)
public:
    explicit VocabularyRowRules(QObject *parent = nullptr) : QObject(parent) {}

    static int cap();
    static int maxLength();

    // The row's other spellings, joined with " · "; empty when none is worth showing.
    Q_INVOKABLE static QString variantsLine(const QString &term, const QStringList &variants);
    Q_INVOKABLE static bool looksTooCommon(const QString &term);
    Q_INVOKABLE static bool isManual(const QString &source);
    // 100 saved terms or more.
    Q_INVOKABLE static bool isFull(int count);
    // "111 / 120" once the text is longer than 110 characters; empty before.
    Q_INVOKABLE static QString counterText(int length);
    // Add runs only for an enabled row, with no add running and something other than spaces typed.
    Q_INVOKABLE static bool canAdd(bool enabled, bool adding, const QString &text);
};

} // namespace corvella

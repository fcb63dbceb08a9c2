#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariantList>

#include <QCoroTask>

namespace corvella {

class VocabularyListNotifier;
class VocabularyRepository;

// The dictation page's vocabulary card: the count against the limit of 100, the first twelve learned and
// added terms as chips, and one add at a time from the field. A list that is loading or failed counts as
// empty.
class DictationVocabularyCardModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    QML_ELEMENT
    Q_INTERFACES(QQmlParserStatus)
    // "N / 100" and the number of all loaded terms.
    Q_PROPERTY(QString countText READ countText NOTIFY listChanged)
    Q_PROPERTY(int total READ total NOTIFY listChanged)
    // "See all N →".
    Q_PROPERTY(QString seeAllText READ seeAllText NOTIFY listChanged)
    // Maps of term and tooltip, at most twelve each.
    Q_PROPERTY(QVariantList learned READ learned NOTIFY listChanged)
    Q_PROPERTY(QVariantList added READ added NOTIFY listChanged)
    // While there are no terms: "loading", "failed" or "empty"; "list" otherwise.
    Q_PROPERTY(QString phase READ phase NOTIFY listChanged)
    // The list is the copy kept on this device: the field is disabled (Add is not).
    Q_PROPERTY(bool deviceCopy READ deviceCopy NOTIFY listChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY addChanged)
    // The message under the field; empty for none.
    Q_PROPERTY(QString error READ error NOTIFY addChanged)

public:
    static constexpr int kLimit = 100;
    static constexpr int kChipsPerSection = 12;

    explicit DictationVocabularyCardModel(QObject *parent = nullptr);

    // The list and the store; the app's own unless a test gives them first.
    void setSources(VocabularyListNotifier *list, VocabularyRepository *repository);
    void classBegin() override {}
    void componentComplete() override;

    QString countText() const;
    int total() const;
    QString seeAllText() const;
    QVariantList learned() const;
    QVariantList added() const;
    QString phase() const;
    bool deviceCopy() const;
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    // Adds the typed text: the limit first, then a duplicate by case, then the store. `addedTerm` asks the
    // page to clear the field and show the toast.
    Q_INVOKABLE void submit(const QString &typed);

signals:
    void listChanged();
    void addChanged();
    void addedTerm(const QString &message);

private:
    QVariantList chips(bool manual) const;
    QCoro::Task<> runAdd(QString text);
    void setAdd(bool busy, const QString &error);

    QPointer<VocabularyListNotifier> m_list;
    QPointer<VocabularyRepository> m_repository;
    bool m_busy = false;
    QString m_error;
};

} // namespace corvella

#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ProviderScope;

// What the style picker decides: the library rows under the level filter, the catalogue of templates not in
// the library under the category filter, and what a pick, a catalogue add and a new custom style do. The
// sheet's view binds to it; it follows the library, the catalogue, the categories and the style in use.
class StylePickerState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(bool saveAsDefault MEMBER m_saveAsDefault NOTIFY libraryChanged)
    // Empty: the style in use is the current one.
    Q_PROPERTY(QString currentStyleId READ currentStyleIdText WRITE setCurrentStyleId NOTIFY libraryChanged)
    // The library: "loading", "error" or "loaded"; its rows or which empty text shows.
    Q_PROPERTY(QString libraryStatus READ libraryStatus NOTIFY libraryChanged)
    Q_PROPERTY(QString levelFilter READ levelFilter NOTIFY libraryChanged)
    Q_PROPERTY(QVariantList libraryRows READ libraryRows NOTIFY libraryChanged)
    Q_PROPERTY(bool libraryEmpty READ libraryEmpty NOTIFY libraryChanged)
    // The catalogue: shown or not, "loading", "error" or "loaded", and its rows and chips.
    Q_PROPERTY(bool catalogueShown READ catalogueShown NOTIFY catalogueChanged)
    Q_PROPERTY(QString catalogueStatus READ catalogueStatus NOTIFY catalogueChanged)
    Q_PROPERTY(QString catalogueError READ catalogueError NOTIFY catalogueChanged)
    Q_PROPERTY(bool allInLibrary READ allInLibrary NOTIFY catalogueChanged)
    Q_PROPERTY(QVariantList categoryChips READ categoryChips NOTIFY catalogueChanged)
    Q_PROPERTY(QVariantList catalogueRows READ catalogueRows NOTIFY catalogueChanged)

public:
    explicit StylePickerState(QObject *parent = nullptr);
    ~StylePickerState() override;

    void setScope(ProviderScope *scope);
    void classBegin() override {}
    void componentComplete() override;

    QString currentStyleIdText() const { return m_currentStyleId.value_or(QString()); }
    void setCurrentStyleId(const QString &id);
    // The style the check mark is on.
    std::optional<QString> markedStyleId() const;

    QString libraryStatus() const;
    const QString &levelFilter() const { return m_levelFilter; }
    QVariantList libraryRows() const;
    bool libraryEmpty() const;
    bool catalogueShown() const { return m_catalogueShown; }
    QString catalogueStatus() const;
    QString catalogueError() const;
    bool allInLibrary() const;
    QVariantList categoryChips() const;
    QVariantList catalogueRows() const;

    Q_INVOKABLE void tapLevel(const QString &level);
    Q_INVOKABLE void setCategory(const QString &categoryId);
    Q_INVOKABLE void toggleCatalogue();
    Q_INVOKABLE void retryLibrary();
    // A picked row (or a new custom style): with saveAsDefault it becomes the style in use at once and the
    // profile's default in the background. The id to close the sheet with.
    Q_INVOKABLE QString pick(const QString &styleId);
    // Adds a catalogue template to the library; the sheet stays open. A failure is silent.
    Q_INVOKABLE void addToLibrary(const QString &templateId);

signals:
    void libraryChanged();
    void catalogueChanged();

private:
    QCoro::Task<> addAndForget(QString templateId);

    QPointer<ProviderScope> m_scope;
    bool m_saveAsDefault = false;
    std::optional<QString> m_currentStyleId;
    QString m_levelFilter;
    QString m_categoryFilter;
    bool m_catalogueShown = false;
    bool m_started = false;
};

// Writes the profile's default style without waiting; a failure is only logged ("[StylePicker] default not
// saved: <error>"), since the style in use has already changed.
QCoro::Task<> writeDefaultStyleQuietly(QPointer<ProviderScope> scope, QString styleId);

} // namespace corvella

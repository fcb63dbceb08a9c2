#pragma once

#include "core/models/style_item.h"
#include "features/styles/refinement_rules.h"

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>
#include <QVariantList>
#include <QVariantMap>

#include <QCoroTask>

#include <optional>

namespace corvella {

class ProviderScope;

// What the refinement picker decides: the tab, the entries of that tab, the selected style and output
// language and the translate target, and the button. The sheet's view binds to it; taps come back here. It
// follows the user's styles, the catalogue, the categories and the usage counts as they change.
class RefinementPickerState : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    // Given by the opener before the sheet completes.
    Q_PROPERTY(bool rewrite READ rewrite WRITE setRewrite NOTIFY contentChanged)
    Q_PROPERTY(QString currentStyleId READ currentStyleIdText WRITE setCurrentStyleId NOTIFY contentChanged)
    Q_PROPERTY(QString currentLanguage READ currentLanguage WRITE setCurrentLanguage NOTIFY contentChanged)
    // The list: texts of the mode, tabs, body and the current style's card.
    Q_PROPERTY(QString title READ title NOTIFY contentChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY contentChanged)
    Q_PROPERTY(QString sectionLabel READ sectionLabel NOTIFY contentChanged)
    Q_PROPERTY(QVariantList tabs READ tabs NOTIFY contentChanged)
    Q_PROPERTY(QString bodyKind READ bodyKind NOTIFY contentChanged)
    Q_PROPERTY(QVariantList entries READ entries NOTIFY contentChanged)
    Q_PROPERTY(bool onMine READ onMine NOTIFY contentChanged)
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY contentChanged)
    Q_PROPERTY(QVariantMap currentCard READ currentCard NOTIFY contentChanged)
    // The choice: selection, output toggle and button.
    Q_PROPERTY(QString selectedStyleId READ selectedStyleIdText NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedLanguage READ selectedLanguage NOTIFY selectionChanged)
    Q_PROPERTY(QString translateTarget READ translateTarget NOTIFY selectionChanged)
    Q_PROPERTY(bool canSubmit READ canSubmit NOTIFY selectionChanged)
    Q_PROPERTY(bool keepOriginalLocked READ keepOriginalLocked NOTIFY selectionChanged)
    Q_PROPERTY(bool originalActive READ originalActive NOTIFY selectionChanged)
    Q_PROPERTY(QString translateLabel READ translateLabel NOTIFY selectionChanged)
    Q_PROPERTY(QString submitLabel READ submitLabel NOTIFY selectionChanged)
    Q_PROPERTY(QString submitIcon READ submitIcon NOTIFY selectionChanged)

public:
    explicit RefinementPickerState(QObject *parent = nullptr);
    ~RefinementPickerState() override;

    // Tests give the scope themselves; in a view it is the engine's.
    void setScope(ProviderScope *scope);
    void classBegin() override {}
    void componentComplete() override;

    bool rewrite() const { return m_mode == RefinementMode::rewrite; }
    void setRewrite(bool rewrite);
    QString currentStyleIdText() const { return m_currentStyleId.value_or(QString()); }
    void setCurrentStyleId(const QString &id);
    const QString &currentLanguage() const { return m_currentLanguage; }
    void setCurrentLanguage(const QString &language);

    QString title() const;
    QString subtitle() const;
    QString sectionLabel() const;
    QVariantList tabs() const;
    QString bodyKind() const;
    QVariantList entries() const;
    bool onMine() const { return m_tab.isMine; }
    QString emptyText() const;
    QVariantMap currentCard() const;

    QString selectedStyleIdText() const { return m_selectedStyleId.value_or(QString()); }
    const QString &selectedLanguage() const { return m_selectedLanguage; }
    const QString &translateTarget() const { return m_translateTarget; }
    bool canSubmit() const { return m_selectedStyleId.has_value(); }
    bool keepOriginalLocked() const;
    bool originalActive() const { return m_selectedLanguage == QLatin1String("ORIGINAL"); }
    QString translateLabel() const;
    QString submitLabel() const;
    QString submitIcon() const;

    Q_INVOKABLE void selectTab(int index);
    Q_INVOKABLE void tapStyle(const QString &id);
    Q_INVOKABLE void tapKeepOriginal();
    // True when the tap should open the language picker (the translate segment was already active).
    Q_INVOKABLE bool tapTranslate();
    Q_INVOKABLE void languagePicked(const QString &code);
    // A new custom style from the form: selected, and the user's styles shown.
    Q_INVOKABLE void customStyleCreated(const QString &id);
    // {styleId, language} for the opener.
    Q_INVOKABLE QVariantMap choices() const;

signals:
    void contentChanged();
    void selectionChanged();
    // A catalogue style the tap added has reached the library.
    void savedToLibrary();

private:
    QList<StyleItem> myStyles() const;
    QList<StyleTemplate> templates() const;
    QList<StyleItem> currentEntries() const;
    QCoro::Task<> addToLibrary(QString templateId);

    QPointer<ProviderScope> m_scope;
    RefinementMode m_mode = RefinementMode::transcribe;
    std::optional<QString> m_currentStyleId;
    QString m_currentLanguage;
    std::optional<QString> m_selectedStyleId;
    QString m_selectedLanguage;
    QString m_translateTarget = QStringLiteral("ENGLISH");
    RefinementTab m_tab = RefinementTab::mine();
    bool m_started = false;
};

} // namespace corvella

#pragma once

#include "domain/imports/photo/captured_photo.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QPointer>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QQuickItem>

#include <functional>

namespace corvella {

class PhotoPicker;
class ProviderScope;

// The style a photo note is written in, and whether it keeps the text as written (no language to pick then).
struct PhotoStyleInUse
{
    std::optional<QString> id;
    QString label;
    bool keepOriginal = true;
};

// The preview's pages and what its controls do: select, reorder, turn, remove, add more, and continue with
// the pages, the language and the style. A row per page in page order.
class PhotoPreviewModel : public QAbstractListModel, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QVariant photos READ photos WRITE setPhotos NOTIFY pagesChanged)
    Q_PROPERTY(QString source MEMBER m_source NOTIFY choicesChanged)
    Q_PROPERTY(QString initialLanguage WRITE setInitialLanguage READ languageInUse NOTIFY choicesChanged)
    Q_PROPERTY(QString initialStyleId WRITE setInitialStyleId READ styleIdInUse NOTIFY choicesChanged)
    // The photo limit; from the remote configuration unless set to a positive number.
    Q_PROPERTY(int limit READ limit WRITE setLimit NOTIFY limitChanged)
    Q_PROPERTY(int count READ count NOTIFY pagesChanged)
    Q_PROPERTY(int selectedIndex READ selectedIndex WRITE select NOTIFY selectionChanged)
    Q_PROPERTY(QString selectedImage READ selectedImage NOTIFY selectionChanged)
    Q_PROPERTY(int selectedTurns READ selectedTurns NOTIFY selectionChanged)
    Q_PROPERTY(bool multiPage READ multiPage NOTIFY limitChanged)
    Q_PROPERTY(bool adding READ adding NOTIFY addingChanged)
    Q_PROPERTY(bool canAdd READ canAdd NOTIFY pagesChanged)
    Q_PROPERTY(QString title READ title NOTIFY textsChanged)
    Q_PROPERTY(QString hint READ hint NOTIFY textsChanged)
    Q_PROPERTY(QString transcribeLabel READ transcribeLabel NOTIFY textsChanged)
    Q_PROPERTY(QString addPanelTitle READ addPanelTitle NOTIFY textsChanged)
    Q_PROPERTY(QString styleLabel READ styleLabel NOTIFY textsChanged)
    Q_PROPERTY(QString languageLabel READ languageLabel NOTIFY textsChanged)
    Q_PROPERTY(bool languageLocked READ languageLocked NOTIFY textsChanged)

public:
    enum Role { IdRole = Qt::UserRole + 1, PageNumberRole, TurnsRole, ImageRole, SelectedRole };

    // The style in use for an override (none: the library's "Keep original"); a seam until writing styles
    // are built, whose default is "Keep original".
    using StyleInUse = std::function<PhotoStyleInUse(ProviderScope *scope, const std::optional<QString> &override)>;
    static void setStyleInUse(StyleInUse styleInUse);
    // Where the pages go on "Transcribe" and "Choose different image"; installed with the photo notes.
    using Continue = std::function<void(ProviderScope *scope, const QVariantMap &arguments)>;
    static void setContinue(Continue next);
    using Close = std::function<void(ProviderScope *scope)>;
    static void setClose(Close close);
    using Restart = std::function<void(ProviderScope *scope, const QString &source, QQuickItem *window)>;
    static void setRestart(Restart restart);
    // The picker for added pages; tests give their own.
    static void setPicker(std::function<PhotoPicker *(QQmlEngine *engine)> picker);

    explicit PhotoPreviewModel(QObject *parent = nullptr);
    ~PhotoPreviewModel() override;

    void classBegin() override {}
    // The configuration is read only once the view has given its own settings.
    void componentComplete() override;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QVariant photos() const;
    void setPhotos(const QVariant &photos);
    void setInitialLanguage(const QString &code);
    void setInitialStyleId(const QString &id);
    int limit() const;
    void setLimit(int limit);
    int count() const { return int(m_pages.size()); }
    int selectedIndex() const { return m_selected; }
    void select(int index);
    QString selectedImage() const;
    int selectedTurns() const;
    bool multiPage() const { return limit() >= 2; }
    bool adding() const { return m_adding; }
    bool canAdd() const;
    QString title() const;
    QString hint() const;
    QString transcribeLabel() const;
    QString addPanelTitle() const;
    QString styleLabel() const;
    QString languageLabel() const;
    bool languageLocked() const;
    QString languageInUse() const;
    QString styleIdInUse() const;

    // The strip reports the old and the new position of a dragged page.
    Q_INVOKABLE void move(int from, int to);
    Q_INVOKABLE void rotateSelected();
    // False when the page was the only one: the preview closes instead.
    Q_INVOKABLE void removeAt(int index);
    // The discard question for two or more pages: {title, message, confirmLabel, cancelLabel}; empty when the
    // preview may close at once.
    Q_INVOKABLE QVariantMap discardPrompt() const;
    Q_INVOKABLE void close();
    Q_INVOKABLE void addFrom(const QString &source);
    Q_INVOKABLE void addPages() { addFrom(m_source); }
    Q_INVOKABLE void transcribe();
    // Closes the preview and starts over from the same source, over the window of the item.
    Q_INVOKABLE void chooseDifferent(QQuickItem *context);
    Q_INVOKABLE void setLanguage(const QString &code);
    Q_INVOKABLE void setStyle(const QString &id);
    Q_INVOKABLE QString languageOffText() const;

signals:
    void pagesChanged();
    void choicesChanged();
    void limitChanged();
    void selectionChanged();
    void addingChanged();
    void textsChanged();
    // A pick failed: the words to show.
    void pickFailed(const QString &title, const QString &body);
    // The only page was removed or the preview was closed.
    void closeRequested();

private:
    ProviderScope *scope() const;
    void replacePages(CapturedPhotos pages, int selected);
    QCoro::Task<void> addRun(PhotoSource source, int remaining);
    // At most remaining new pages from the source: the camera page for the camera, else the picker.
    QCoro::Task<CapturedPhotos> pickPages(PhotoSource source, int remaining);
    PhotoStyleInUse styleInUse() const;

    CapturedPhotos m_pages;
    int m_selected = 0;
    bool m_adding = false;
    std::optional<int> m_limit;
    QString m_source = QStringLiteral("gallery");
    std::optional<QString> m_languageOverride;
    std::optional<QString> m_styleOverride;
    bool m_styleChosen = false;
    bool m_closed = false;
    bool m_complete = false;
};

} // namespace corvella

#pragma once

#include "core/models/style_category.h"
#include "core/models/style_template.h"
#include "core/models/user_style.h"
#include "providers/provider.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <QCoroTask>

namespace corvella {

class BackendClient;

// The writing styles' reads and writes on the backend: the catalogue, a user's library of templates, their
// custom styles and the profile's default style. Every user query names the user; the backend's access rules
// check it again. Failures throw as the backend client throws them; a row that does not parse throws
// JsonFormatException.
class StyleBackend : public QObject
{
    Q_OBJECT
public:
    explicit StyleBackend(BackendClient *client, QObject *parent = nullptr);

    // The catalogue by sort order.
    QCoro::Task<QList<StyleTemplate>> templates();
    QCoro::Task<QList<StyleCategory>> categories();
    // Templates marked `is_default`, by sort order; the first `limit` of all templates (is_default ignored).
    QCoro::Task<QList<StyleTemplate>> defaultTemplates();
    QCoro::Task<QList<StyleTemplate>> firstTemplates(int limit);

    // The templates of the user's library, rows whose template is gone dropped, by the template's sort order.
    QCoro::Task<QList<StyleTemplate>> library(QString userId);
    // One request; pairs already there are merged.
    QCoro::Task<> upsertLibrary(QString userId, QStringList templateIds);
    // Fails with "23505" when the pair is there already.
    QCoro::Task<> insertLibrary(QString userId, QString templateId);
    QCoro::Task<> deleteLibrary(QString userId, QString templateId);
    QCoro::Task<> setDefaultStyle(QString userId, QString styleId);
    // Only where the row has no default yet, checked by the backend in the same write.
    QCoro::Task<> setDefaultStyleIfUnset(QString userId, QString styleId);

    // By sort order, then oldest first.
    QCoro::Task<QList<UserStyle>> customStyles(QString userId);
    QCoro::Task<UserStyle> insertCustom(QString userId, QString name, QString description, QString prompt,
                                        QString level, int sortOrder);
    // Fails (a single-row answer without a row) when the user has no style of that id.
    QCoro::Task<UserStyle> updateCustom(QString userId, QString styleId, QString name, QString description,
                                        QString prompt, QString level);
    QCoro::Task<> deleteCustom(QString userId, QString styleId);

private:
    QPointer<BackendClient> m_client;
};

extern const Provider<StyleBackend> styleBackendProvider;

} // namespace corvella

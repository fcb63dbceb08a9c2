#pragma once

#include <QMetaType>
#include <QString>

#include <optional>

namespace corvella {

// One tab of the community screen: its key (its identity, and what chooses its icon), its label, and the
// thread type it lists, or none for the guides tab, which lists learning posts.
struct CommunityTab
{
    Q_GADGET
    Q_PROPERTY(QString key MEMBER key CONSTANT)
    Q_PROPERTY(QString label MEMBER label CONSTANT)
    Q_PROPERTY(QString type READ typeText CONSTANT)
    Q_PROPERTY(bool isGuides READ isGuides CONSTANT)

public:
    QString key;
    QString label;
    std::optional<QString> type;

    QString typeText() const { return type.value_or(QString()); }
    bool isGuides() const { return !type.has_value(); }
    bool operator==(const CommunityTab &) const = default;
};

} // namespace corvella

Q_DECLARE_METATYPE(corvella::CommunityTab)

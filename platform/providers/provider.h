#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <type_traits>

namespace corvella {

class ProviderScope;

// Identity of a provider: its address. Declared once, at namespace scope, beside its notifier:
//   inline const Provider<ThemeNotifier> themeProvider{"themeProvider", [](ProviderScope &scope) {...}};
class ProviderBase
{
public:
    explicit ProviderBase(const char *name);
    virtual ~ProviderBase();
    ProviderBase(const ProviderBase &) = delete;
    ProviderBase &operator=(const ProviderBase &) = delete;

    const QString &name() const { return m_name; }

    // QML reads providers by name; only QObject-typed, non-family providers answer.
    virtual QObject *readForQml(ProviderScope &scope) const { return nullptr; }

    // Whether an object of this provider is disposed once nothing watches it (ProviderLifetime::autoDispose).
    virtual bool autoDisposes() const { return false; }

    // The provider registered under this name, or null.
    static const ProviderBase *findByName(const QString &name);

private:
    QString m_name;
};

template<class T>
class Provider : public ProviderBase
{
public:
    using Factory = std::function<std::unique_ptr<T>(ProviderScope &)>;

    Provider(const char *name, Factory factory)
        : ProviderBase(name)
        , m_factory(std::move(factory))
    {
    }

    const Factory &factory() const { return m_factory; }

    QObject *readForQml(ProviderScope &scope) const override;

private:
    Factory m_factory;
};

// How long a family member lives: until invalidated (kept), or only while something watches it or holds a
// keep-alive link (autoDispose; see ProviderScope::watch and ProviderScope::keepAlive).
enum class ProviderLifetime { kept, autoDispose };

// A family of providers keyed by an argument: one object per distinct argument. The argument must turn
// into a QVariant whose text form tells arguments apart (QString, numbers, bool).
template<class T, class Arg>
class ProviderFamily : public ProviderBase
{
public:
    using Factory = std::function<std::unique_ptr<T>(ProviderScope &, const Arg &)>;

    ProviderFamily(const char *name, Factory factory, ProviderLifetime lifetime = ProviderLifetime::kept)
        : ProviderBase(name)
        , m_factory(std::move(factory))
        , m_lifetime(lifetime)
    {
    }

    const Factory &factory() const { return m_factory; }
    bool autoDisposes() const override { return m_lifetime == ProviderLifetime::autoDispose; }

    static QString keyOf(const Arg &arg) { return QVariant::fromValue(arg).toString(); }

private:
    Factory m_factory;
    ProviderLifetime m_lifetime;
};

} // namespace corvella

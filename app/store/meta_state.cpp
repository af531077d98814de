#include "store/meta_state.h"

namespace {

QVariantList itemMaps(const QList<Meta::Item> &items, const QString &first, const QString &second)
{
    QVariantList out;
    out.reserve(items.size());
    for (const auto &[a, b] : items)
        out.append(QVariantMap{{first, a}, {second, b}});
    return out;
}

} // namespace

MetaState::MetaState(QObject *parent) : QObject(parent)
{
}

MetaState &MetaState::instance()
{
    static MetaState *const state = new MetaState();
    return *state;
}

MetaState *MetaState::create(QQmlEngine *, QJSEngine *)
{
    MetaState *state = &instance();
    QQmlEngine::setObjectOwnership(state, QQmlEngine::CppOwnership);
    return state;
}

void MetaState::set(Meta meta)
{
    m_meta = std::move(meta);
    Q_EMIT changed();
}

QVariantList MetaState::premiseSlots() const
{
    return itemMaps(m_meta.premiseSlots(), QStringLiteral("key"), QStringLiteral("label"));
}

QVariantList MetaState::dirs() const
{
    return itemMaps(m_meta.dirs(), QStringLiteral("code"), QStringLiteral("name"));
}

QVariantList MetaState::sub16() const
{
    return itemMaps(m_meta.sub16(), QStringLiteral("code"), QStringLiteral("name"));
}

QVariantList MetaState::padas() const
{
    QVariantList out;
    for (const Meta::Pada &pada : m_meta.padas()) {
        out.append(QVariantMap{{QStringLiteral("side"), pada.side},
                               {QStringLiteral("sideName"), pada.sideName},
                               {QStringLiteral("gates"),
                                itemMaps(pada.gates, QStringLiteral("name"), QStringLiteral("quality"))}});
    }
    return out;
}

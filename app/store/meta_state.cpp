#include "store/meta_state.h"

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
    m_premiseSlots.setItems(m_meta.premiseSlots());
    m_dirs.setItems(m_meta.dirs());
    m_sub16.setItems(m_meta.sub16());
    m_padas.setPadas(m_meta.padas());
    Q_EMIT changed();
}

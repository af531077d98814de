#pragma once

#include "store/meta.h"
#include "store/meta_item_model.h"
#include "store/pada_side_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>

// The metadata in force for the whole process, shared with QML as the
// singleton MetaState. Empty at start; the packaged copy once read; the
// service's copy once it has answered with cities. changed() fires whenever
// a new Meta is set, after the list models have taken it.
class MetaState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList cities READ cities NOTIFY changed)
    // (key, English label)
    Q_PROPERTY(MetaItemModel *premiseSlots READ premiseSlots CONSTANT)
    // (code, English name)
    Q_PROPERTY(MetaItemModel *dirs READ dirs CONSTANT)
    Q_PROPERTY(MetaItemModel *sub16 READ sub16 CONSTANT)
    Q_PROPERTY(PadaSideModel *padas READ padas CONSTANT)

public:
    static MetaState &instance();
    static MetaState *create(QQmlEngine *, QJSEngine *);

    const Meta &current() const { return m_meta; }
    void set(Meta meta);

    QStringList cities() const { return m_meta.cities(); }
    MetaItemModel *premiseSlots() { return &m_premiseSlots; }
    MetaItemModel *dirs() { return &m_dirs; }
    MetaItemModel *sub16() { return &m_sub16; }
    PadaSideModel *padas() { return &m_padas; }

    // Where the packaged copy lives.
    static inline const QString packagedPath = QStringLiteral(":/assets/data/meta.json");

Q_SIGNALS:
    void changed();

private:
    explicit MetaState(QObject *parent = nullptr);

    Meta m_meta;
    MetaItemModel m_premiseSlots;
    MetaItemModel m_dirs;
    MetaItemModel m_sub16;
    PadaSideModel m_padas;
};

#pragma once

#include "store/meta.h"

#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QVariantList>


// The metadata in force for the whole process, shared with QML as the
// singleton MetaState. Empty at start; the packaged copy once read; the
// service's copy once it has answered with cities. changed() fires whenever
// a new Meta is set.
class MetaState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QStringList cities READ cities NOTIFY changed)
    // {key, label} maps.
    Q_PROPERTY(QVariantList premiseSlots READ premiseSlots NOTIFY changed)
    // {code, name} maps.
    Q_PROPERTY(QVariantList dirs READ dirs NOTIFY changed)
    Q_PROPERTY(QVariantList sub16 READ sub16 NOTIFY changed)
    // {side, sideName, gates: [{name, quality}]} maps.
    Q_PROPERTY(QVariantList padas READ padas NOTIFY changed)

public:
    static MetaState &instance();
    static MetaState *create(QQmlEngine *, QJSEngine *);

    const Meta &current() const { return m_meta; }
    void set(Meta meta);

    QStringList cities() const { return m_meta.cities(); }
    QVariantList premiseSlots() const;
    QVariantList dirs() const;
    QVariantList sub16() const;
    QVariantList padas() const;

    // Where the packaged copy lives.
    static inline const QString packagedPath = QStringLiteral(":/assets/data/meta.json");

Q_SIGNALS:
    void changed();

private:
    explicit MetaState(QObject *parent = nullptr);

    Meta m_meta;
};

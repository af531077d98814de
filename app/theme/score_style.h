#pragma once

#include <QColor>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// The colour language of a reading for QML (see score_colours.h): named
// colours, the pillar and band tables, and the cell shading rules.
class ScoreStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QColor violet READ violet CONSTANT)
    Q_PROPERTY(QColor rose READ rose CONSTANT)
    Q_PROPERTY(QColor green READ green CONSTANT)
    Q_PROPERTY(QColor amber READ amber CONSTANT)
    Q_PROPERTY(QColor red READ red CONSTANT)
    Q_PROPERTY(QColor gold READ gold CONSTANT)
    Q_PROPERTY(QColor ink READ ink CONSTANT)
    Q_PROPERTY(QColor grey READ grey CONSTANT)
    Q_PROPERTY(QColor cyan READ cyan CONSTANT)
    // "Health", "Wealth", "Relationship", "Spirituality".
    Q_PROPERTY(QStringList pillars READ pillars CONSTANT)
    // The four bands of a total out of 40, strongest first:
    // {sample, name (English), range (" · 32–40"), color}.
    Q_PROPERTY(QVariantList bands READ bands CONSTANT)

public:
    static ScoreStyle *instance();
    static ScoreStyle *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    QColor violet() const;
    QColor rose() const;
    QColor green() const;
    QColor amber() const;
    QColor red() const;
    QColor gold() const;
    QColor ink() const;
    QColor grey() const;
    QColor cyan() const;
    QStringList pillars() const;
    QVariantList bands() const;

    Q_INVOKABLE QColor pillarColor(const QString &pillar) const;
    Q_INVOKABLE QString pillarIcon(const QString &pillar) const;
    Q_INVOKABLE QColor totalColor(double total) const;
    Q_INVOKABLE QColor scoreCellFill(double score, const QString &pillar) const;
    Q_INVOKABLE QColor scoreCellNumber(double score) const;
    Q_INVOKABLE int scoreCellWeight(bool strong) const;
    Q_INVOKABLE QColor heatCellFill(double score, bool collective) const;
    Q_INVOKABLE QColor heatCellNumber(double score, bool collective) const;
    Q_INVOKABLE QString bandKey(double score) const;

private:
    ScoreStyle() = default;
};

#pragma once

#include <QSortFilterProxyModel>
#include <QtQml/qqmlregistration.h>

// Narrows the birth-city entries to what the user types: a non-empty filter
// keeps the cities containing it, ignoring case and accents, in the same
// order, and drops the blank entry. Reads the value role of a
// ChoiceListModel.
class CityFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the member form")
    Q_PROPERTY(QString filterText READ filterText WRITE setFilterText NOTIFY filterTextChanged)

public:
    explicit CityFilterModel(QObject *parent = nullptr);

    QString filterText() const { return m_filterText; }
    void setFilterText(const QString &text);

Q_SIGNALS:
    void filterTextChanged();

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex &sourceParent) const override;

private:
    QString m_filterText;
    // The filter as matched: trimmed, folded.
    QString m_needle;
};

#pragma once

#include "api/reading_parts.h"
#include "reading/heatmap_model.h"

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <vector>

// The sheets of twelve years of the 50-year forecast, each with its title
// and heat map ("'31" over each column, the full year as its sheet title).
class LifeSheetModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ForecastViewModel.")

public:
    enum Role {
        TitleRole = Qt::UserRole + 1,
        // A HeatmapModel owned by this model.
        GridRole,
    };

    explicit LifeSheetModel(QObject *parent = nullptr);
    ~LifeSheetModel() override;

    void setSheets(const QList<ForecastGrid> &sheets);
    HeatmapModel *grid(int row) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    struct Sheet {
        QString title;
        std::unique_ptr<HeatmapModel> grid;
    };
    std::vector<Sheet> m_sheets;
};

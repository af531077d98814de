#pragma once

#include "screens/forecast/life_sheet_model.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The 50-year forecast: heading, one legend for every sheet, the sheets.
// readable is false when the document lacks it; nothing else is set then.
struct LifeCard {
    Q_GADGET
    QML_VALUE_TYPE(lifeCard)
    Q_PROPERTY(bool readable MEMBER readable)
    Q_PROPERTY(QString heading MEMBER heading)
    Q_PROPERTY(QString legend MEMBER legend)
    Q_PROPERTY(LifeSheetModel *sheets MEMBER sheets)
public:
    bool readable = false;
    QString heading;
    QString legend;
    LifeSheetModel *sheets = nullptr;
};

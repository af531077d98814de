#pragma once

#include "widgets/nav_entry_model.h"

// The segments of the forecast span selector, in the order of
// ForecastViewModel::Span.
class SpanListModel : public NavEntryModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by ForecastViewModel.")

public:
    explicit SpanListModel(QObject *parent = nullptr);
};

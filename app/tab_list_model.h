#pragma once

#include "widgets/nav_entry_model.h"

// The destinations of the home screen, in the order of KalvoraApp::Tab, for
// its navigation rail and bottom bar.
class TabListModel : public NavEntryModel
{
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The root state owns the tab list.")

public:
    explicit TabListModel(QObject *parent = nullptr);
};

#pragma once

#include "api/reading_parts.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// The texts behind a reading's pillar scores, handed from the page to the
// pillar sheets it opens.
struct PillarGuide {
    Q_GADGET
    QML_VALUE_TYPE(pillarGuide)
public:
    PillarHelp help;
};

#pragma once

#include <QList>
#include <QString>

#include <optional>

// A section of the apps page. Title and description are English texts,
// translated when drawn.
struct NyroSection {
    QString id;
    QString emoji;
    QString title;
    QString description;
};

// The five sections in the order the apps page shows them.
const QList<NyroSection> &nyroSections();

// The section with that id; none for an unknown id.
std::optional<NyroSection> nyroSectionById(const QString &id);

#pragma once

#include "api/reading_document.h"

#include <QObject>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A reading document for the QML views: which sections can be drawn, the
// score matrix, the pillar help for the sheets and the forecast grids.
// Texts that are translated here follow the language.
class ReadingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // matrixmodel::build of the family result (see matrix_model.h).
    Q_PROPERTY(QVariantMap matrix READ matrix NOTIFY textsChanged)
    // Opaque; hand it to Sheets.showPillarSheet.
    Q_PROPERTY(QVariant pillarHelp READ pillarHelp NOTIFY documentChanged)
    // Grids: {columns, rows: [{name, avg, cells}], medini (null when
    // there is no Medini row), collective: {cells, avg}, year, label}.
    // A cell is {score (whole), text (s as sent), cell (opaque; hand it to
    // Sheets.showForecastSheet)}; an average is its text as sent ("" when absent).
    Q_PROPERTY(QVariantMap month READ month NOTIFY documentChanged)
    Q_PROPERTY(QVariantMap year READ year NOTIFY documentChanged)
    // {start, end, sheets: [grid, ...]}.
    Q_PROPERTY(QVariantMap life READ life NOTIFY documentChanged)

public:
    explicit ReadingModel(QObject *parent = nullptr);

    const ReadingDocument &document() const { return m_doc; }
    void setDocument(ReadingDocument document);
    // Decodes JSON text; anything that is not an object is the empty document.
    Q_INVOKABLE void setJson(const QString &json);

    // "collective", "members", "matrix", "month", "year" or "life"; false
    // for any other name.
    Q_INVOKABLE bool readable(const QString &section) const;

    QVariantMap matrix() const;
    QVariant pillarHelp() const;
    QVariantMap month() const;
    QVariantMap year() const;
    QVariantMap life() const;

    static QVariantMap gridVariant(const ForecastGrid &grid);

Q_SIGNALS:
    void documentChanged();
    void textsChanged();

private:
    const FamilyResult &family() const;

    ReadingDocument m_doc;
    mutable std::optional<FamilyResult> m_family;
};

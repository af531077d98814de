#pragma once

#include "api/reading_document.h"
#include "reading/matrix_model.h"
#include "reading/pillar_guide.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

#include <optional>

// A reading document for the QML views: which sections can be drawn, the
// score matrix and the pillar help for the sheets. Texts that are
// translated here follow the language.
class ReadingModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // The family result's matrix, rebuilt for each document and language.
    Q_PROPERTY(MatrixModel *matrix READ matrix CONSTANT)
    // Hand it to Sheets.showPillarSheet.
    Q_PROPERTY(PillarGuide pillarHelp READ pillarHelp NOTIFY documentChanged)

public:
    explicit ReadingModel(QObject *parent = nullptr);

    const ReadingDocument &document() const { return m_doc; }
    void setDocument(ReadingDocument document);
    // Decodes JSON text; anything that is not an object is the empty document.
    Q_INVOKABLE void setJson(const QString &json);

    // "collective", "members", "matrix", "month", "year" or "life"; false
    // for any other name.
    Q_INVOKABLE bool readable(const QString &section) const;

    MatrixModel *matrix() { return &m_matrix; }
    PillarGuide pillarHelp() const;

Q_SIGNALS:
    void documentChanged();
    void textsChanged();

private:
    const FamilyResult &family() const;
    void retranslate();

    ReadingDocument m_doc;
    mutable std::optional<FamilyResult> m_family;
    MatrixModel m_matrix;
};

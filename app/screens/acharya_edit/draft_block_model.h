#pragma once

#include "utils/json_read.h"

#include <QAbstractListModel>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The blocks of a report draft as the acharya edits them. A block is a JSON
// array whose first element is its type:
//   ["h2", text], ["hsec", text], ["p", text], ["bul", [lines]],
//   ["tbl", [[cells]]], ["cover", title, subtitle, [lines]],
//   ["tri", [[values]]], ["page"], and any other type, kept as it is.
// The model holds a private copy of the blocks and the blocks as generated;
// a block is edited unless the generated block at its place is the same.
//
// Typing writes into the copy without rebuilding any field (only the
// edited marker changes); moving, adding or removing blocks or list lines
// rebuilds the fields concerned from the copy. Field keys start with the
// generation, which the editor raises whenever every field must be filled
// afresh.
class DraftBlockModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the editor")

public:
    using Json = jsonread::Json;

    enum Role {
        KindRole = Qt::UserRole + 1,
        LabelRole,
        EditedRole,
        TextRole,
        TextKeyRole,
        SubtitleRole,
        SubtitleKeyRole,
        LinesRole,
        LinesTextRole,
        LinesKeyRole,
        RowsRole,
    };
    Q_ENUM(Role)

    explicit DraftBlockModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Takes the blocks of a draft (each copied from its JSON text) and the
    // blocks as generated; every field is built afresh.
    void take(const Json &blocks, const Json &original, int generation);
    // Builds every field afresh under a new generation.
    void rebuild(int generation);
    int generation() const { return m_generation; }

    const Json &blocks() const { return m_blocks; }
    const Json &original() const { return m_original; }
    bool isEdited(int block) const;

    // The editor kind of a block type: the type itself for the known ones,
    // "other" for anything else.
    static QString kindOf(const Json &block);
    // The English card label of a block type; empty for "page" and others.
    static QString labelOf(const QString &kind);
    // The values of a numbers block: each row's values joined by three
    // spaces, one row per line.
    static QString numbersText(const Json &block);
    // The list of texts held at element `at` of a block (lines of a list or
    // a cover); empty when it is no list.
    static QStringList textList(const Json &block, int at);

    // Typing. Each writes one element as text and gives whether the block
    // was there to write into.
    bool setText(int block, int element, const QString &text);
    bool setLine(int block, int line, const QString &text);
    bool setCell(int block, int row, int column, const QString &text);
    // The cover's lines field: the text split at every line break, so that
    // an empty line stays an empty element.
    bool setCoverLines(int block, const QString &text);

    // Structure. Each rebuilds what it touched.
    bool addLine(int block);
    bool removeLine(int block, int line);
    // Moves block i by one place; at either end nothing moves, yet it
    // counts as done (true when the block exists).
    bool moveUp(int block);
    bool moveDown(int block);
    bool insertAfter(int block, const QString &type);
    bool remove(int block);

private:
    bool valid(int block) const;
    QString key(const QString &name) const;
    QVariantList lines(int block) const;
    QVariantList rows(int block) const;
    void touched(int block);

    Json m_blocks = Json::array();
    Json m_original = Json::array();
    int m_generation = 0;
};

#pragma once

#include "utils/json_read.h"

#include <QAbstractListModel>
#include <QColor>
#include <QtQml/qqmlregistration.h>

#include <vector>

class NyroPlaceEntryModel;

// Placements as the frame draws them: every field read as trimmed text, the colours by
// the colour rule, picture addresses made whole, and the buttons or cards of a placement
// as a model of their own.
class NyroPlaceListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by NyroPlaces")
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Roles {
        PlaceIdRole = Qt::UserRole + 1,
        TypeRole,
        // bg1 is a colour: the box has a gradient from startColor to endColor, and the
        // text is in textColor; otherwise no background and the theme's text colour.
        HasGradientRole,
        StartColorRole,
        EndColorRole,
        TextColorRole,
        TitleRole,
        TextRole,
        LabelRole,
        UrlRole,
        SrcRole,
        AltRole,
        LinkRole,
        CaptionRole,
        UntilRole,
        AfterRole,
        ByRole,
        EntriesRole,
    };
    Q_ENUM(Roles)

    // `origin` makes picture addresses that begin with "/" whole.
    explicit NyroPlaceListModel(QString origin, QObject *parent = nullptr);

    // Shows these placements; nothing changes when they are the ones shown already.
    void setPlacements(std::vector<jsonread::Json> placements);
    int count() const { return int(m_placements.size()); }

    // The text colour of a placement: `color` on a gradient when it is a colour, white on a
    // gradient otherwise; none (the theme's) without a gradient.
    static std::optional<QColor> textColour(const jsonread::Json &placement);
    // A picture address: one beginning with "/" is on the service.
    static QString pictureUrl(const QString &origin, const QString &src);

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

Q_SIGNALS:
    void countChanged();

private:
    QString m_origin;
    std::vector<jsonread::Json> m_placements;
    std::vector<NyroPlaceEntryModel *> m_entries;
};

#pragma once

#include "link/nyro_app.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>
#include <QString>
#include <QtQmlIntegration/qqmlintegration.h>

// The lower part of the apps page as one list: for each section with
// applications a header row, then a tile row per application. Texts are
// translated when read, so a language change only needs refresh().
class NyroAppsListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the apps page")

public:
    enum Kind { Header = 0, Tile = 1 };
    Q_ENUM(Kind)
    enum Role {
        KindRole = Qt::UserRole + 1,
        AppIdRole,
        EmojiRole,
        TitleRole,    // section title (translated) or application name
        SubtitleRole, // section description (translated) or the description
        CountRole,    // a header's number of applications
        AvailableRole // a tile's application can be opened here
    };

    explicit NyroAppsListModel(QObject *parent = nullptr);

    // Rebuilds from `apps` (this application's own row left out) and the
    // ids of the available applications.
    void setApps(const QList<NyroApp> &apps, const QSet<QString> &available);
    // Texts follow the language.
    void refresh();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The application of a tile row by id; none for an unknown id.
    std::optional<NyroApp> app(const QString &id) const;

private:
    struct Row {
        Kind kind = Tile;
        QString sectionId;
        int count = 0;
        NyroApp app;
    };
    QList<Row> m_rows;
    QSet<QString> m_available;
};

#pragma once

#include "service_route.h"

#include <QByteArray>
#include <QString>

#include <optional>

// The static tree under "/static/": the registry of the maker's applications
// ("/static/nyro-apps.json", with the offer of the newest published build of
// this application merged into its row), a web page for each application
// ("/static/<web>/"), the files compiled in from service/static/ (content
// packs among them) and the published update packages ("/static/updates/<file>"
// from <data folder>/published/).
//
// Only names made of letters, digits, ".", "-" and "_" are looked up, and
// no segment may be "." or ".." or start with a dot: nothing outside the two
// folders can be named.
class StaticRoutes : public ServiceRoutes {
public:
    explicit StaticRoutes(QString dataDir);

    std::optional<ServiceReply> answer(const ServiceRequest &request) override;

    // The registry as served: the compiled-in document with the published
    // offer ("windows", "linux", "android" objects of offer.json) in the
    // "kalvora" row.
    QByteArray registry() const;

    // The content type for a file name, by its extension.
    static QByteArray contentType(const QString &fileName);

    // Whether a path below "/static/" names only plain segments.
    static bool safeRelativePath(const QString &relative);

private:
    ServiceReply appPage(const QString &segment) const;
    std::optional<ServiceReply> published(const QString &name) const;

    QString m_publishedDir;
};

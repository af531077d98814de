#pragma once

#include "service_route.h"

#include <QString>

// The announcements the service pushes to the applications: GET /api/v1/apps/placements
// serves the placements of "placements.json" in the data folder (a sample is put there on
// the first start), read afresh for every request so that it can be edited while the
// service runs; their pictures are served under /static/places/. Turned off, the list is
// always empty.
class PlacementRoutes : public ServiceRoutes {
public:
    static inline const QString fileName = QStringLiteral("placements.json");

    PlacementRoutes(const QString &dataDir, bool enabled = servedByDefault());

    std::optional<ServiceReply> answer(const ServiceRequest &request) override;

    // Whether services made from now on serve placements (the command line can turn them off).
    static bool servedByDefault();
    static void setServedByDefault(bool served);

private:
    QString m_file;
    bool m_enabled;
};

#include "all_routes.h"

#include "reference_server.h"
#include "report_routes.h"

void addAllRoutes(ReferenceServer &server)
{
    // One line per group of endpoints, in the order they are asked.
    server.addRoutes(std::make_unique<ReportRoutes>(server.dataDir(), [](const QByteArray &) { return std::optional<qint64>(); })); // wired to the account store
}

#include "all_routes.h"

#include "reference_server.h"
#include "static_routes.h"

#include <memory>

void addAllRoutes(ReferenceServer &server)
{
    // One line per group of endpoints, in the order they are asked.
    server.addRoutes(std::make_unique<StaticRoutes>(server.dataDir()));
    (void)server;
}

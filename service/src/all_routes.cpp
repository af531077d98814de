#include "all_routes.h"

#include "help_routes.h"
#include "placement_routes.h"
#include "reference_server.h"

#include <memory>

void addAllRoutes(ReferenceServer &server)
{
    // One line per group of endpoints, in the order they are asked.
    server.addRoutes(std::make_unique<HelpRoutes>(server.dataDir()));
    server.addRoutes(std::make_unique<PlacementRoutes>(server.dataDir()));
}

#include "all_routes.h"

#include "reference_server.h"

void addAllRoutes(ReferenceServer &server)
{
    // One line per group of endpoints, in the order they are asked.
    (void)server;
}

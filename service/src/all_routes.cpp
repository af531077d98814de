#include "all_routes.h"

#include "account_routes.h"
#include "account_store.h"
#include "help_routes.h"
#include "placement_routes.h"
#include "reference_server.h"
#include "report_routes.h"
#include "static_routes.h"

#include <memory>

#include <memory>

void addAllRoutes(ReferenceServer &server)
{
    // The accounts, shared by every group that needs to know whose token a request carries:
    // such a group is given [accounts](const QByteArray &t) { return accounts->accountForToken(t); }.
    const auto accounts
        = std::make_shared<AccountStore>(server.dataDir() + QLatin1Char('/') + AccountStore::fileName);
    // One line per group of endpoints, in the order they are asked.
    server.addRoutes(std::make_unique<AccountRoutes>(accounts, server.dataDir()));
    server.addRoutes(std::make_unique<ReportRoutes>(
        server.dataDir(), [accounts](const QByteArray &t) { return accounts->accountForToken(t); }));
    server.addRoutes(std::make_unique<HelpRoutes>(server.dataDir()));
    // Before the static tree, which answers every other "/static/" path.
    server.addRoutes(std::make_unique<PlacementRoutes>(server.dataDir()));
    server.addRoutes(std::make_unique<StaticRoutes>(server.dataDir()));
}

#pragma once

class ReferenceServer;

// Adds every group of endpoints beyond the readings (accounts, reports, help, companion
// files…) to the service, with their stores in the service's data folder.
void addAllRoutes(ReferenceServer &server);

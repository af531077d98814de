#pragma once

#include <QString>

// Where the reading web service lives. The build sets an HTTPS default; the
// environment variable KALVORA_SERVICE_ORIGIN overrides it at run time, so a
// developer can point the app at the local reference service. Plain http is
// accepted only for a loopback host: anywhere else the family's birth
// details would cross the network in the clear.
namespace serviceorigin {

struct Resolved {
    QString origin;  // scheme://host[:port], no trailing slash
    QString warning; // why an override was refused; empty when none
};

// Resolves the origin from a build default and an override (empty = none).
Resolved resolve(const QString &buildDefault, const QString &overrideValue);

// Whether `host` is this machine: "localhost" or a loopback address.
bool isLoopbackHost(const QString &host);

} // namespace serviceorigin

// The origin in force for this process (resolved once; a refused override
// is reported on stderr once).
QString serviceOrigin();

#pragma once

#include "utils/json_read.h"
#include "utils/package_check.h"

#include <QCoro/QCoroTask>

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

struct NyroApp;

// This build's number: minutes since 2026-01-01 00:00 UTC.
inline constexpr qint64 nyroAppBuild = 491489;
// This application's id in the registry.
inline const QString nyroSelfId = QStringLiteral("kalvora");

// One offered update of an application, read from the registry row's offer
// for this platform ("windows" on Windows, "linux" elsewhere).
struct NyroUpdate {
    QString appId;
    QString appName;
    QString appEmoji;
    qint64 build = 0;
    qint64 size = 0; // 0 when the offer does not say
    QString zip;     // an absolute URL, or a path on the service ("/static/updates/…")
    QString sha256;  // of the package, lower-case hex
    QString sig;     // base64 Ed25519 signature over the package manifest
    bool install = false; // never true for this application's own update

    bool isSelf() const { return appId == nyroSelfId; }
    // The package's file name: the last path segment of the zip address.
    QString fileName() const;
    // The package's address: a path is taken on the service origin; an
    // absolute address must be https, or http to a loopback host.
    // Invalid when neither.
    QUrl zipUrl(const QString &origin) const;
    // What the offer claims, for PackageCheck.
    PackageCheck::Claim claim() const;
};

// The registry key of this platform's offer.
QString nyroUpdatePlatform();

// The offer in `offer` (a registry row's platform object) when it is newer
// than currentBuild and names a package; none otherwise. The build is cut
// to a whole number; a missing size reads 0.
std::optional<NyroUpdate> nyroOfferFrom(const QString &appId, const QString &appName, const QString &appEmoji,
                                        const jsonread::Json &offer, qint64 currentBuild);

// The platform offer of an application when it is newer than currentBuild.
std::optional<NyroUpdate> nyroOffer(const NyroApp &app, qint64 currentBuild);
// This application's offer, after the registry's kept copy and its refresh
// of this run (fetched afresh when forced).
QCoro::Task<std::optional<NyroUpdate>> nyroSelfUpdate(bool force = false);
// Offers for other applications: none on the desktop.
QList<NyroUpdate> nyroOtherUpdates();

// A build as the date it was made in India: "dd-MM-yyyy".
QString nyroBuildDate(qint64 build);

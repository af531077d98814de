#pragma once

#include "utils/json_read.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// One of the maker's companion applications, as the registry lists it. The
// platform offers are kept as the registry sends them: self-update reads the
// one of the platform it runs on.
struct NyroApp {
    using Json = jsonread::Json;

    // This application's own id.
    static inline const QString selfId = QStringLiteral("kalvora");

    QString id;
    QString name;
    QString emoji;
    QString scheme;  // carried; not used on desktops
    QString package; // carried; not used on desktops
    QString web;     // path segment of its web page
    QString about;   // English one-sentence description
    QString section; // one of the section ids
    QHash<QString, QString> aboutT; // language code -> translated description
    std::optional<Json> android;
    std::optional<Json> windows; // "build", "zip", "size"
    std::optional<Json> linux;   // as "windows", plus "sha256" and "sig"

    // Builds an application from one element of a registry document. The
    // section falls back to the built-in row's of the same id, else to
    // "general".
    static NyroApp fromJson(const Json &obj);

    // The offer for the platform this build runs on (Windows, Linux or
    // Android); none elsewhere or when the registry has none.
    const std::optional<Json> &platformOffer() const;

    // origin + "/static/" + web + "/".
    QString webUrl(const QString &origin) const;
};

// The rows compiled into the application: used until a registry document
// has been accepted, and for the section fallback. Holds this application's
// own row.
const QList<NyroApp> &nyroBuiltinApps();

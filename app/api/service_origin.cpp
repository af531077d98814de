#include "api/service_origin.h"

#include <QHostAddress>
#include <QUrl>

#include <cstdio>

namespace serviceorigin {

bool isLoopbackHost(const QString &host)
{
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    QHostAddress address;
    return address.setAddress(host) && address.isLoopback();
}

namespace {

// Normalises an origin; empty when it is not a usable http(s) origin.
QString normalised(const QString &text, bool *plainHttp)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    *plainHttp = scheme == QLatin1String("http");
    if (!url.isValid() || url.host().isEmpty() || (scheme != QLatin1String("https") && !*plainHttp))
        return {};
    if (!url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return {};
    if (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        return {};
    QUrl origin;
    origin.setScheme(scheme);
    origin.setHost(url.host());
    origin.setPort(url.port());
    return origin.toString(QUrl::FullyEncoded);
}

} // namespace

Resolved resolve(const QString &buildDefault, const QString &overrideValue)
{
    bool defaultPlain = false;
    const QString fallback = normalised(buildDefault, &defaultPlain);
    if (overrideValue.trimmed().isEmpty())
        return {fallback, {}};

    bool plain = false;
    const QString candidate = normalised(overrideValue, &plain);
    if (candidate.isEmpty()) {
        return {fallback, QStringLiteral("KALVORA_SERVICE_ORIGIN is not an http(s) origin; using %1")
                              .arg(fallback)};
    }
    if (plain && !isLoopbackHost(QUrl(candidate).host())) {
        return {fallback,
                QStringLiteral("KALVORA_SERVICE_ORIGIN uses plain http for a host that is not loopback; "
                               "using %1")
                    .arg(fallback)};
    }
    return {candidate, {}};
}

} // namespace serviceorigin

QString serviceOrigin()
{
    static const QString origin = [] {
        const auto resolved = serviceorigin::resolve(QStringLiteral(KALVORA_SERVICE_ORIGIN_DEFAULT),
                                                     qEnvironmentVariable("KALVORA_SERVICE_ORIGIN"));
        if (!resolved.warning.isEmpty())
            std::fprintf(stderr, "kalvora: %s\n", qPrintable(resolved.warning));
        return resolved.origin;
    }();
    return origin;
}

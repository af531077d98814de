/*
 * Chooses the update signing key: the build-time key, or an environment override that is honoured
 * only when the service origin is plain http on a loopback host.
 */
#include "link/nyro_update_key.h"

#include "api/service_origin.h"
#include "utils/package_check.h"

#include <QUrl>

namespace nyroupdatekey {

namespace {

bool loopbackHttp(const QString &origin)
{
    const QUrl url(origin);
    // The scheme is compared case-insensitively; https to a loopback host does not qualify, and
    // neither does http to any other host.
    if (url.scheme().compare(QLatin1String("http"), Qt::CaseInsensitive) != 0)
        return false;
    return serviceorigin::isLoopbackHost(url.host());
}

} // namespace

QByteArray resolve(const QString &buildKey, const QString &overrideKey, const QString &origin)
{
    if (!overrideKey.trimmed().isEmpty() && loopbackHttp(origin))
        return PackageCheck::decodeKey(overrideKey);
    return PackageCheck::decodeKey(buildKey);
}

} // namespace nyroupdatekey

QByteArray nyroUpdateKey()
{
    // Static, so it is resolved once per process: the environment and the origin are read only at
    // the first call.
    static const QByteArray key = nyroupdatekey::resolve(QStringLiteral(KALVORA_UPDATE_PUBLIC_KEY_DEFAULT),
                                                         qEnvironmentVariable("KALVORA_UPDATE_PUBLIC_KEY"),
                                                         serviceOrigin());
    return key;
}

#include "ai_settings.h"

#include <QFile>
#include <QHostAddress>

bool AiSettings::isLoopback(const QUrl &url)
{
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

std::variant<AiSettings, QString> AiSettings::fromOptions(const QString &address, const QString &model,
                                                          const QString &dataDir)
{
    AiSettings s;
    if (address.isEmpty())
        return s;
    QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return QStringLiteral("the AI address is not a valid URL");
    if (url.scheme() != QLatin1String("https") && url.scheme() != QLatin1String("http"))
        return QStringLiteral("the AI address must be an http or https URL");
    if (url.scheme() == QLatin1String("http") && !isLoopback(url))
        return QStringLiteral("the AI address must use https unless it is on this machine");
    if (!url.userInfo().isEmpty())
        return QStringLiteral("put the AI key in KALVORA_AI_KEY or the ai_key file, not in the address");
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    if (!path.endsWith(QLatin1String("/chat/completions")))
        path += QStringLiteral("/chat/completions");
    url.setPath(path);
    s.url = url;
    s.model = model.isEmpty() ? QStringLiteral("default") : model;
    s.key = qgetenv("KALVORA_AI_KEY").trimmed();
    if (s.key.isEmpty()) {
        QFile file(dataDir + QStringLiteral("/ai_key"));
        if (file.open(QIODevice::ReadOnly))
            s.key = file.readLine(4096).trimmed();
    }
    return s;
}

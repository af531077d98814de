#include "static_routes.h"

#include "json_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringList>

namespace {

const QString kPrefix = QStringLiteral("/static/");
const QString kUpdates = QStringLiteral("updates/");
const QString kResourceRoot = QStringLiteral(":/static/");
const QString kRegistryName = QStringLiteral("nyro-apps.json");
// No published package comes near this; a bigger file is refused rather
// than held in memory.
constexpr qint64 kMaxFileBytes = 512LL * 1024 * 1024;

QByteArray errorBody(const char *message)
{
    return QByteArray::fromStdString(Json{{"ok", false}, {"error", message}}.dump());
}

ServiceReply notFound()
{
    return {404, errorBody("Not found.")};
}

std::optional<QByteArray> readWhole(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileBytes)
        return std::nullopt;
    return file.readAll();
}

Json parseObject(const QByteArray &text)
{
    Json doc = Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
    return doc.is_object() ? doc : Json::object();
}

QString htmlEscaped(const std::string &text)
{
    return QString::fromStdString(text).toHtmlEscaped();
}

std::string textOf(const Json &obj, const char *key)
{
    const auto it = obj.find(key);
    return it != obj.end() && it->is_string() ? it->get<std::string>() : std::string();
}

ServiceReply withNoSniff(ServiceReply reply)
{
    reply.headers.emplace_back("X-Content-Type-Options", "nosniff");
    return reply;
}

} // namespace

StaticRoutes::StaticRoutes(QString dataDir)
    : m_publishedDir(QDir(dataDir).filePath(QStringLiteral("published")))
{
}

bool StaticRoutes::safeRelativePath(const QString &relative)
{
    if (relative.isEmpty())
        return false;
    const QStringList segments = relative.split(QLatin1Char('/'));
    for (const QString &segment : segments) {
        // Empty (a doubled or leading slash), ".", ".." and hidden names.
        if (segment.isEmpty() || segment.startsWith(QLatin1Char('.')))
            return false;
        for (const QChar c : segment) {
            const bool plain = (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
                || (c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
                || (c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char('.')
                || c == QLatin1Char('-') || c == QLatin1Char('_');
            if (!plain)
                return false;
        }
    }
    return true;
}

QByteArray StaticRoutes::contentType(const QString &fileName)
{
    static const QHash<QString, QByteArray> types = {
            {QStringLiteral("json"), "application/json"},
            {QStringLiteral("html"), "text/html; charset=utf-8"},
            {QStringLiteral("htm"), "text/html; charset=utf-8"},
            {QStringLiteral("txt"), "text/plain; charset=utf-8"},
            {QStringLiteral("md"), "text/markdown; charset=utf-8"},
            {QStringLiteral("css"), "text/css; charset=utf-8"},
            {QStringLiteral("js"), "text/javascript; charset=utf-8"},
            {QStringLiteral("svg"), "image/svg+xml"},
            {QStringLiteral("png"), "image/png"},
            {QStringLiteral("jpg"), "image/jpeg"},
            {QStringLiteral("jpeg"), "image/jpeg"},
            {QStringLiteral("webp"), "image/webp"},
            {QStringLiteral("gif"), "image/gif"},
            {QStringLiteral("ico"), "image/x-icon"},
            {QStringLiteral("pdf"), "application/pdf"},
            {QStringLiteral("zip"), "application/zip"},
            {QStringLiteral("ps1"), "text/plain; charset=utf-8"},
    };
    const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return "application/octet-stream";
    return types.value(fileName.mid(dot + 1).toLower(), "application/octet-stream");
}

QByteArray StaticRoutes::registry() const
{
    const auto compiled = readWhole(kResourceRoot + kRegistryName);
    Json doc = parseObject(compiled.value_or(QByteArray()));
    const auto offerText = readWhole(QDir(m_publishedDir).filePath(QStringLiteral("offer.json")));
    if (offerText) {
        const Json offer = parseObject(*offerText);
        auto appsIt = doc.find("apps");
        if (appsIt != doc.end() && appsIt->is_array()) {
            for (Json &app : *appsIt) {
                if (!app.is_object() || textOf(app, "id") != "kalvora")
                    continue;
                for (const char *platform : {"windows", "linux", "android"}) {
                    const auto it = offer.find(platform);
                    if (it != offer.end() && it->is_object())
                        app[platform] = *it;
                }
            }
        }
    }
    return QByteArray::fromStdString(doc.dump());
}

ServiceReply StaticRoutes::appPage(const QString &segment) const
{
    const Json doc = parseObject(readWhole(kResourceRoot + kRegistryName).value_or(QByteArray()));
    const auto appsIt = doc.find("apps");
    if (appsIt == doc.end() || !appsIt->is_array())
        return notFound();
    for (const Json &app : *appsIt) {
        if (!app.is_object())
            continue;
        std::string web = textOf(app, "web");
        if (web.empty())
            web = textOf(app, "id");
        if (QString::fromStdString(web) != segment)
            continue;
        const QString name = htmlEscaped(textOf(app, "name"));
        const QString page = QStringLiteral(
                "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
                "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
                "<title>%1 · ORVELA</title>"
                "<style>body{font-family:sans-serif;max-width:40rem;margin:3rem auto;padding:0 1rem;"
                "color:#1c1b22;background:#f6f4fb}.emoji{font-size:4rem}</style></head>\n"
                "<body><div class=\"emoji\">%2</div><h1>%1</h1><p>%3</p>"
                "<p>An ORVELA app. Get it from the ORVELA store on your device.</p></body></html>\n")
                                     .arg(name, htmlEscaped(textOf(app, "emoji")),
                                          htmlEscaped(textOf(app, "about")));
        return withNoSniff({200, page.toUtf8(), nullptr, contentType(QStringLiteral("index.html"))});
    }
    return notFound();
}

std::optional<ServiceReply> StaticRoutes::published(const QString &name) const
{
    const QFileInfo dir(m_publishedDir);
    const QFileInfo file(QDir(m_publishedDir).filePath(name));
    if (!dir.isDir() || !file.isFile())
        return std::nullopt;
    // A link inside the folder pointing out of it is not followed.
    const QString root = dir.canonicalFilePath() + QLatin1Char('/');
    if (!file.canonicalFilePath().startsWith(root))
        return std::nullopt;
    const auto bytes = readWhole(file.filePath());
    if (!bytes)
        return std::nullopt;
    return withNoSniff({200, *bytes, nullptr, contentType(name)});
}

std::optional<ServiceReply> StaticRoutes::answer(const ServiceRequest &request)
{
    const QString &path = request.path;
    if (!path.startsWith(kPrefix) && path != QLatin1String("/static"))
        return std::nullopt;
    if (request.method != "GET")
        return ServiceReply{405, errorBody("Use GET for static files."), "GET, HEAD"};

    const QString relative = path.mid(kPrefix.size());
    if (relative == kRegistryName) {
        ServiceReply reply{200, registry()};
        reply.headers.emplace_back("Cache-Control", "no-cache");
        return withNoSniff(reply);
    }
    if (relative.startsWith(kUpdates)) {
        const QString name = relative.mid(kUpdates.size());
        if (name.contains(QLatin1Char('/')) || !safeRelativePath(name))
            return notFound();
        return published(name).value_or(notFound());
    }
    // "<web>/": the page of one application.
    if (relative.endsWith(QLatin1Char('/'))) {
        const QString segment = relative.chopped(1);
        if (segment.contains(QLatin1Char('/')) || !safeRelativePath(segment))
            return notFound();
        return appPage(segment);
    }
    if (!safeRelativePath(relative))
        return notFound();
    const QFileInfo file(kResourceRoot + relative);
    if (!file.isFile()) {
        // "/static/<web>" without the slash: the page's address.
        if (!relative.contains(QLatin1Char('/')) && appPage(relative).status == 200) {
            ServiceReply moved{301, QByteArray(), nullptr, "text/plain; charset=utf-8"};
            moved.headers.emplace_back("Location", (path + QLatin1Char('/')).toUtf8());
            return moved;
        }
        return notFound();
    }
    const auto bytes = readWhole(file.filePath());
    if (!bytes)
        return notFound();
    return withNoSniff({200, *bytes, nullptr, contentType(relative)});
}

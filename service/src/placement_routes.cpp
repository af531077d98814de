#include "placement_routes.h"

#include "json_util.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>

namespace {

std::atomic<bool> s_served = true;

const QString placementsPath = QStringLiteral("/api/v1/apps/placements");
const QString picturesPath = QStringLiteral("/static/places/");

QByteArray itemsBody(const Json &items)
{
    return QByteArray::fromStdString(
        Json{{"ok", true}, {"items", items}}.dump(-1, ' ', false, Json::error_handler_t::replace));
}

} // namespace

PlacementRoutes::PlacementRoutes(const QString &dataDir, bool enabled)
    : m_file(dataDir + QLatin1Char('/') + fileName), m_enabled(enabled)
{
    // The sample goes in once; whatever is there afterwards is the operator's.
    if (m_enabled && !QFileInfo::exists(m_file)) {
        QFile::copy(QStringLiteral(":/refservice/data/placements.json"), m_file);
        QFile(m_file).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
}

bool PlacementRoutes::servedByDefault()
{
    return s_served;
}

void PlacementRoutes::setServedByDefault(bool served)
{
    s_served = served;
}

std::optional<ServiceReply> PlacementRoutes::answer(const ServiceRequest &request)
{
    if (request.path == placementsPath) {
        if (request.method != "GET")
            return ServiceReply{405, R"({"ok":false,"error":"Use GET for the placements."})", "GET, HEAD"};
        if (!m_enabled)
            return ServiceReply{200, itemsBody(Json::array())};
        QFile file(m_file);
        if (!file.open(QIODevice::ReadOnly))
            return ServiceReply{200, itemsBody(Json::array())};
        const QByteArray text = file.readAll();
        Json doc = Json::parse(text.begin(), text.end(), nullptr, false);
        if (doc.is_object() && doc.contains("items"))
            doc = doc["items"];
        return ServiceReply{200, itemsBody(doc.is_array() ? doc : Json::array())};
    }
    if (request.path.startsWith(picturesPath)) {
        static const QRegularExpression name(QStringLiteral("^[a-z0-9_-]+\\.png$"));
        const QString file = request.path.mid(picturesPath.size());
        if (request.method != "GET" || !name.match(file).hasMatch())
            return ServiceReply{404, R"({"error":"Not found."})"};
        QFile picture(QStringLiteral(":/refservice/data/places/") + file);
        if (!picture.open(QIODevice::ReadOnly))
            return ServiceReply{404, R"({"error":"Not found."})"};
        return ServiceReply{200, picture.readAll(), nullptr, "image/png"};
    }
    return std::nullopt;
}

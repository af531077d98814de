#include "link/nyro_app.h"

#include "link/nyro_section.h"

namespace {

using Json = jsonread::Json;

// Identity fields read as they print: a missing value gives "null", as the
// other companion applications read the same document.
QString printed(const Json &obj, std::string_view key)
{
    const Json &value = jsonread::member(obj, key);
    return value.is_null() ? QStringLiteral("null") : jsonread::text(value);
}

std::optional<Json> offer(const Json &obj, std::string_view key)
{
    const Json &value = jsonread::member(obj, key);
    if (!value.is_object())
        return std::nullopt;
    return value;
}

} // namespace

NyroApp NyroApp::fromJson(const Json &obj)
{
    NyroApp app;
    app.id = printed(obj, "id");
    app.name = printed(obj, "name");
    app.emoji = jsonread::text(obj, "emoji");
    app.scheme = printed(obj, "scheme");
    app.package = printed(obj, "package");
    const Json &web = jsonread::member(obj, "web");
    app.web = web.is_null() ? app.id : jsonread::text(web);
    app.about = jsonread::text(obj, "about");

    const QString section = jsonread::text(obj, "section");
    if (nyroSectionById(section)) {
        app.section = section;
    } else {
        app.section = QStringLiteral("general");
        for (const NyroApp &row : nyroBuiltinApps()) {
            if (row.id == app.id) {
                app.section = row.section;
                break;
            }
        }
    }

    const Json &aboutT = jsonread::member(obj, "about_t");
    if (aboutT.is_object()) {
        for (auto it = aboutT.begin(); it != aboutT.end(); ++it)
            app.aboutT.insert(jsonread::qstr(it.key()), jsonread::text(it.value()));
    }
    app.android = offer(obj, "android");
    app.windows = offer(obj, "windows");
    app.linux = offer(obj, "linux");
    return app;
}

const std::optional<NyroApp::Json> &NyroApp::platformOffer() const
{
#if defined(Q_OS_WIN)
    return windows;
#elif defined(Q_OS_ANDROID)
    return android;
#elif defined(Q_OS_LINUX)
    return linux;
#else
    static const std::optional<Json> none;
    return none;
#endif
}

QString NyroApp::webUrl(const QString &origin) const
{
    QString base = origin;
    while (base.endsWith(QLatin1Char('/')))
        base.chop(1);
    return base + QStringLiteral("/static/") + web + QLatin1Char('/');
}

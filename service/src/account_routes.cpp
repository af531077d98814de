/*
 * Answers the account endpoints. answer() matches the exact path and then the method, and hands
 * the request to one handler, or returns nothing for a path it does not serve. The JSON handlers
 * read the bearer token or a JSON object body. They ask the shared AccountStore for logins and
 * token checks, and for sync they pass checked changes to the SyncStore this object owns; every
 * JSON failure has the shape {"ok":false,"error":...}. The register and forgot pages are built as
 * HTML strings by page(), which escapes only its title, so each caller escapes what it puts into
 * the body.
 */
#include "account_routes.h"

#include "account_store.h"
#include "json_util.h"
#include "sync_store.h"

#include <QUrlQuery>

#include <variant>

namespace {

const QByteArray htmlType = "text/html; charset=utf-8";

ServiceReply json(int status, const Json &body)
{
    return {status, QByteArray::fromStdString(compactText(body))};
}

// The JSON error body every handler uses, {"ok":false,"error":message}, with the given status.
ServiceReply failure(int status, const QString &message)
{
    Json body = Json::object();
    body["ok"] = false;
    body["error"] = message.toStdString();
    return json(status, body);
}

// Used when a token is missing or expired, and when its account row is gone; the WWW-Authenticate:
// Bearer header names the scheme the client must use.
ServiceReply signInAgain()
{
    ServiceReply reply = failure(401, QStringLiteral("Sign in again."));
    reply.headers.emplace_back("WWW-Authenticate", "Bearer");
    return reply;
}

// The JSON object of a request body, or a discarded value.
Json bodyObject(const ServiceRequest &request)
{
    // Any parsed result that is not a JSON object, such as an array or a bare number, becomes
    // discarded, so handlers test only is_discarded().
    const Json body = parseBounded(request.body.constData(), request.body.constData() + request.body.size(), 64);
    return body.is_object() ? body : Json(Json::value_t::discarded);
}

std::optional<QString> textMember(const Json &object, const char *name)
{
    // A missing member and a member of another JSON type, such as a number or null, both give
    // nothing, so {"login":42} counts as no login.
    const auto it = object.find(name);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

QString page(const QString &title, const QString &body)
{
    // Both placeholders are filled in one arg() call, so a %2 inside the escaped title is not
    // replaced by the body. The body goes in as given, so callers must escape any user text in it.
    return QStringLiteral(
               "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
               "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
               "<title>%1</title><style>"
               "body{font-family:sans-serif;background:#0b0f1e;color:#e8e6f5;margin:0;padding:2rem}"
               "main{max-width:28rem;margin:0 auto}"
               "h1{font-size:1.5rem}"
               "label{display:block;margin:1rem 0 .25rem}"
               "input{box-sizing:border-box;width:100%;padding:.6rem;border-radius:.4rem;"
               "border:1px solid #5b567d;background:#151a30;color:inherit;font-size:1rem}"
               "button{margin-top:1.5rem;padding:.7rem 1.4rem;border:0;border-radius:.4rem;"
               "background:#a78bfa;color:#0b0f1e;font-size:1rem;font-weight:bold}"
               ".error{color:#ff8a8a}.note{color:#b9b5d6;font-size:.9rem}"
               "code{display:block;background:#151a30;padding:.6rem;border-radius:.4rem;overflow-wrap:anywhere}"
               "</style></head><body><main>%2</main></body></html>\n")
        .arg(AccountRoutes::htmlEscaped(title), body);
}

ServiceReply html(int status, const QString &text)
{
    // no-store keeps these pages out of caches, since they may echo a login and a name back into
    // the form.
    ServiceReply reply(status, text.toUtf8(), nullptr, htmlType);
    reply.headers.emplace_back("Cache-Control", "no-store");
    return reply;
}

// The values of a form sent as application/x-www-form-urlencoded.
QUrlQuery formFields(const QByteArray &body)
{
    // Form encoding sends a space as '+' and a literal plus as %2B, and QUrlQuery does not turn
    // '+' into a space, so that is done here before decoding. Example: name=Ann+Lee&login=a%2Bb
    // gives name "Ann Lee" and login "a+b".
    QByteArray spaced = body;
    spaced.replace('+', ' ');
    return QUrlQuery(QString::fromUtf8(spaced));
}

QString field(const QUrlQuery &form, const QString &name)
{
    // A field missing from the form gives an empty string, which the account checks then refuse.
    return form.queryItemValue(name, QUrl::FullyDecoded);
}

QString registerForm(const QString &error, const QString &login, const QString &name)
{
    // The error, login and name are escaped and put back into the form, so a refused submission
    // keeps what was typed; the password fields always start empty.
    QString body = QStringLiteral("<h1>Create an account</h1>"
                                  "<p class=\"note\">Sign in with it in ORVELA Family Kalvora to keep your "
                                  "family in your account.</p>");
    if (!error.isEmpty())
        body += QStringLiteral("<p class=\"error\" role=\"alert\">%1</p>").arg(AccountRoutes::htmlEscaped(error));
    // Each chained arg() fills the lowest remaining placeholder wherever it occurs, so %6 sets
    // both the label text and the minlength attribute to minPasswordLength.
    body += QStringLiteral(
                "<form method=\"post\" action=\"%1\">"
                "<label for=\"name\">Your name</label>"
                "<input id=\"name\" name=\"name\" autocomplete=\"name\" required maxlength=\"%2\" value=\"%3\">"
                "<label for=\"login\">Email or phone</label>"
                "<input id=\"login\" name=\"login\" autocomplete=\"username\" required maxlength=\"%4\" "
                "value=\"%5\">"
                "<label for=\"password\">Password (at least %6 characters)</label>"
                "<input id=\"password\" name=\"password\" type=\"password\" autocomplete=\"new-password\" "
                "required minlength=\"%6\">"
                "<label for=\"again\">Password again</label>"
                "<input id=\"again\" name=\"again\" type=\"password\" autocomplete=\"new-password\" required>"
                "<button type=\"submit\">Create account</button></form>")
                .arg(AccountRoutes::registerPath)
                .arg(AccountStore::maxNameLength)
                .arg(AccountRoutes::htmlEscaped(name))
                .arg(AccountStore::maxLoginLength)
                .arg(AccountRoutes::htmlEscaped(login))
                .arg(AccountStore::minPasswordLength);
    return page(QStringLiteral("Create an account"), body);
}

} // namespace

// The account store is shared with other holders. The document store is owned here and opened as
// family_docs.sqlite inside dataDir, and dataDir is kept for the forgot page.
AccountRoutes::AccountRoutes(std::shared_ptr<AccountStore> accounts, const QString &dataDir)
    : m_accounts(std::move(accounts)),
      m_docs(std::make_unique<SyncStore>(dataDir + QStringLiteral("/family_docs.sqlite"))), m_dataDir(dataDir)
{
}

AccountRoutes::~AccountRoutes() = default;

QString AccountRoutes::htmlEscaped(const QString &text)
{
    // toHtmlEscaped() covers <, >, & and the double quote; the single quote is added so the text
    // can also sit inside a single-quoted attribute.
    return text.toHtmlEscaped().replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

std::optional<ServiceReply> AccountRoutes::answer(const ServiceRequest &request)
{
    // A known path with a wrong method gets 405 and an Allow value before any handler runs. Any
    // other path yields nothing, leaving the request unanswered by this set.
    const QString &path = request.path;
    if (path == loginPath) {
        if (request.method != "POST")
            return ServiceReply{405, R"({"ok":false,"error":"Use POST to sign in."})", "POST"};
        return login(request);
    }
    if (path == mePath) {
        if (request.method != "GET")
            return ServiceReply{405, R"({"ok":false,"error":"Use GET for the account."})", "GET, HEAD"};
        return me(request);
    }
    if (path == syncPath) {
        if (request.method != "POST")
            return ServiceReply{405, R"({"ok":false,"error":"Use POST to sync."})", "POST"};
        return sync(request);
    }
    if (path == registerPath) {
        if (request.method != "GET" && request.method != "POST")
            return ServiceReply{405, "Use GET or POST.", "GET, HEAD, POST", "text/plain; charset=utf-8"};
        return registerPage(request);
    }
    if (path == forgotPath) {
        if (request.method != "GET")
            return ServiceReply{405, "Use GET.", "GET, HEAD", "text/plain; charset=utf-8"};
        return forgotPage();
    }
    return std::nullopt;
}

ServiceReply AccountRoutes::login(const ServiceRequest &request)
{
    const Json body = bodyObject(request);
    if (body.is_discarded())
        return failure(400, QStringLiteral("The request could not be read."));
    const std::optional<QString> login = textMember(body, "login");
    const std::optional<QString> password = textMember(body, "password");
    // A blank login or an empty password is refused here without reaching the store, so it costs
    // no hash check and does not count as a failed attempt.
    if (!login || !password || login->trimmed().isEmpty() || password->isEmpty())
        return failure(400, QStringLiteral("Enter your email or phone and your password."));
    const AccountStore::LoginOutcome outcome = m_accounts->logIn(*login, *password);
    if (!outcome.token) {
        // A locked login gets 429 and other failures get 401. The wait is nonzero both while a
        // lock holds and when this very failure started one. With the default options the fourth
        // wrong password answers 401 with Retry-After 2, and a retry within those seconds answers
        // 429 with the seconds left.
        ServiceReply reply = failure(outcome.locked ? 429 : 401, outcome.error);
        if (outcome.wait.count() > 0)
            reply.headers.emplace_back("Retry-After", QByteArray::number(qint64(outcome.wait.count())));
        return reply;
    }
    Json answer = Json::object();
    answer["ok"] = true;
    // The raw token is sent only in this reply; the store keeps just its hash, so it cannot be
    // sent again later.
    answer["token"] = outcome.token->toStdString();
    return json(200, answer);
}

ServiceReply AccountRoutes::me(const ServiceRequest &request)
{
    // An unknown or expired token and a token whose account no longer exists both answer 401
    // through signInAgain().
    const auto id = m_accounts->accountForToken(request.bearerToken());
    if (!id)
        return signInAgain();
    const auto account = m_accounts->account(*id);
    if (!account)
        return signInAgain();
    Json customer = Json::object();
    customer["id"] = account->id;
    customer["name"] = account->name.toStdString();
    customer["login"] = account->login.toStdString();
    Json answer = Json::object();
    answer["ok"] = true;
    answer["customer"] = std::move(customer);
    return json(200, answer);
}

ServiceReply AccountRoutes::sync(const ServiceRequest &request)
{
    // The token is checked before the body is read, so a request without a valid sign-in gets 401
    // whatever its body holds.
    const auto id = m_accounts->accountForToken(request.bearerToken());
    if (!id)
        return signInAgain();
    const Json body = bodyObject(request);
    if (body.is_discarded())
        return failure(400, QStringLiteral("The request could not be read."));

    std::optional<qint64> since;
    // The cursor may come as an integer or as a decimal string. "42" and 42 both give 42, while
    // "abc", 4.5, true and -1 all give 400; an absent or null cursor leaves since empty.
    if (const auto it = body.find("since"); it != body.end() && !it->is_null()) {
        bool ok = false;
        if (it->is_string())
            since = QString::fromStdString(it->get<std::string>()).toLongLong(&ok);
        else if (it->is_number_integer())
            since = it->get<qint64>(), ok = true;
        if (!ok || *since < 0)
            return failure(400, QStringLiteral("The cursor is not valid."));
    }

    std::vector<SyncStore::Change> changes;
    if (const auto it = body.find("changes"); it != body.end() && !it->is_null()) {
        if (!it->is_array())
            return failure(400, QStringLiteral("The changes must be a list."));
        // A list of 1001 entries is refused whole, before any entry is looked at.
        if (it->size() > std::size_t(maxChanges))
            return failure(413, QStringLiteral("Too many changes at once."));
        // Entries are checked in order and the first bad one rejects the request, so no part of a
        // partly valid list reaches the store.
        for (const Json &entry : *it) {
            if (!entry.is_object())
                return failure(400, QStringLiteral("A change must be an object."));
            const std::optional<QString> kind = textMember(entry, "kind");
            const std::optional<QString> key = textMember(entry, "key");
            // kind must be a non-empty string and key a string that may be empty. Both are capped
            // at maxIdLength UTF-16 units, and kind may not contain the character U+0001.
            if (!kind || !key || kind->isEmpty() || kind->size() > maxIdLength || key->size() > maxIdLength
                || kind->contains(QChar(1)))
                return failure(400, QStringLiteral("A change needs a kind and a key."));
            SyncStore::Change change{kind->toStdString(), key->toStdString(), std::nullopt};
            const auto deleted = entry.find("deleted");
            // Only a JSON true counts: "deleted": 1 or "yes" is ignored, and the data member
            // decides.
            const bool gone = deleted != entry.end() && deleted->is_boolean() && deleted->get<bool>();
            const auto data = entry.find("data");
            // A change without content is a deletion too.
            if (!gone && data != entry.end() && !data->is_null())
                change.data = *data;
            changes.push_back(std::move(change));
        }
    }

    // A storage failure comes back as nothing and is answered 503 with a message to try later.
    const auto outcome = m_docs->exchange(*id, since, changes);
    if (!outcome)
        return failure(503, QStringLiteral("The documents could not be stored. Try again later."));
    Json docs = Json::array();
    for (const SyncStore::Change &doc : outcome->docs) {
        Json entry = Json::object();
        entry["kind"] = doc.kind;
        entry["key"] = doc.key;
        // A document without data goes out as data null with deleted true. The cursor is returned
        // for use as since in the next request.
        entry["data"] = doc.data ? *doc.data : Json(nullptr);
        if (!doc.data)
            entry["deleted"] = true;
        docs.push_back(std::move(entry));
    }
    Json answer = Json::object();
    answer["ok"] = true;
    answer["docs"] = std::move(docs);
    answer["cursor"] = outcome->cursor;
    return json(200, answer);
}

ServiceReply AccountRoutes::registerPage(const ServiceRequest &request)
{
    // answer() lets only GET and POST through, so anything but POST here shows the empty form.
    if (request.method != "POST")
        return html(200, registerForm({}, {}, {}));
    const QUrlQuery form = formFields(request.body);
    const QString name = field(form, QStringLiteral("name"));
    const QString login = field(form, QStringLiteral("login"));
    const QString password = field(form, QStringLiteral("password"));
    // The two passwords are compared before the store checks anything, so a mismatch is reported
    // even when the password is also too short.
    if (password != field(form, QStringLiteral("again")))
        return html(422, registerForm(QStringLiteral("The two passwords differ."), login, name));
    const auto created = m_accounts->createAccount(login, name, password);
    // createAccount reports a taken login or a bad field as text, which is shown above the
    // refilled form with status 422.
    if (const auto *error = std::get_if<QString>(&created))
        return html(422, registerForm(*error, login, name));
    // The login is shown trimmed, as the store saves it.
    const QString body = QStringLiteral("<h1>Your account is ready</h1>"
                                        "<p>Sign in in ORVELA Family Kalvora with <strong>%1</strong> and "
                                        "your password.</p>")
                             .arg(htmlEscaped(login.trimmed()));
    return html(201, page(QStringLiteral("Your account is ready"), body));
}

ServiceReply AccountRoutes::forgotPage() const
{
    // The data folder is wrapped in double quotes before escaping, so a path with spaces stays one
    // argument when the command is copied.
    const QString body
        = QStringLiteral(
              "<h1>Forgot your password?</h1>"
              "<p>This is a local service: its accounts live on this computer, and no email is sent. "
              "Whoever runs the service sets a new password from its command line:</p>"
              "<code>kalvora_refservice --data %1 --reset-password YOUR-EMAIL-OR-PHONE</code>"
              "<p>The command asks for the new password (it is not shown while typed). "
              "Every device signed in with the old password is signed out; sign in again "
              "with the new one.</p>"
              "<p class=\"note\">No account yet? <a href=\"%2\" style=\"color:#a78bfa\">Create one</a>.</p>")
              .arg(htmlEscaped(QStringLiteral("\"") + m_dataDir + QStringLiteral("\"")), registerPath);
    return html(200, page(QStringLiteral("Forgot your password?"), body));
}

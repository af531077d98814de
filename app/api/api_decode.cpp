// Decoding of answers, apart from the network code so that the fuzz target
// can build it alone.
#include "api/api.h"

#include "api/api_exception.h"

#include <QStringDecoder>

Api::Json Api::_decode(int status, const QByteArray &body)
{
    Json value = Json::object();
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    [[maybe_unused]] const QString decoded = utf8(body); // decoded only to be checked
    if (!utf8.hasError())
        value = jsonread::parseObject(body);

    if (status < 400)
        return value;

    QString message;
    const Json &error = jsonread::member(value, "error");
    const Json &detail = jsonread::member(value, "detail");
    if (!error.is_null())
        message = jsonread::text(error);
    else if (!detail.is_null())
        message = jsonread::text(detail);
    else
        message = QStringLiteral("Something went wrong (%1).").arg(status);
    throw ApiException(status, message);
}

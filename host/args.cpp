#include "args.h"

#include <QStringDecoder>

namespace host {

namespace {
// Windows caps one argument at 32767 UTF-16 units; keep the same bound.
constexpr qsizetype kMaxArgumentLength = 32767;
} // namespace

QByteArrayList argumentsAfterProgram(int argc, const char *const *argv)
{
    QByteArrayList out;
    if (argc <= 1 || argv == nullptr)
        return out;
    for (int i = 1; i < argc; ++i) {
        const char *raw = argv[i];
        if (raw == nullptr) {
            out.append(QByteArray());
            continue;
        }
        QStringDecoder decoder(QStringDecoder::System, QStringDecoder::Flag::Stateless);
        QString text = decoder.decode(QByteArrayView(raw));
        if (decoder.hasError() || text.size() > kMaxArgumentLength) {
            out.append(QByteArray());
            continue;
        }
        out.append(text.toUtf8());
    }
    return out;
}

} // namespace host

#pragma once

#include <QByteArray>
#include <QString>

// The maker's public key that update packages are signed with. It is a build
// setting (KALVORA_UPDATE_PUBLIC_KEY, base64 or hex). For the local
// reference service, whose key is made on first use, the environment
// variable of the same name replaces it, but only while the service origin
// is plain http on a loopback host: a key handed in from outside never
// governs what a real installation accepts.
namespace nyroupdatekey {

// The 32 key bytes, or empty when there is no usable key (then no update is
// downloaded or installed).
QByteArray resolve(const QString &buildKey, const QString &overrideKey, const QString &origin);

} // namespace nyroupdatekey

// The key in force for this process.
QByteArray nyroUpdateKey();

#pragma once

#include <QCoro/QCoroTask>

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class Preferences;

// The personal profile the maker's applications share through one file, so
// that details entered in one of them can fill another: name, date of
// birth, mobile number and a few property details, all texts. A written
// file also says when ("_at", milliseconds since 1970 as decimal text) and
// by which application ("_by") it was written.
using NyroProfile = QMap<QString, QString>;

// Called with a profile written by another application; not waited for.
using NyroProfileApply = std::function<void(NyroProfile)>;

// The nine keys that are shared, in the order they are written and shown.
const QStringList &nyroProfileKeys();

// The label of a profile key, translated; an unknown key as it is.
QString nyroFieldName(const QString &key);

// The preference holding the "_at" of the last foreign profile applied here.
inline const QString nyroProfileSeenKey = QStringLiteral("nyro.profile_seen.kalvora");

// Where the shared file lives: the roaming application data folder on
// Windows (APPDATA), the user's configuration folder elsewhere, followed by
// "ORVELA/profile.json". Empty when there is no such folder.
QString nyroProfilePath();

// The file's content, every key and value as text; empty when there is no
// file or it does not read as a JSON object.
NyroProfile loadNyroProfile(const QString &path);
NyroProfile loadNyroProfile();

// Writes the nine keys of `profile` (trimmed; blank ones left out), then
// "_at" and "_by", replacing the file in one step. Yields how many other
// applications can read it (`appCount` - 1), or 0 when it could not be
// written. Without a path nothing is written and the count still comes back.
int shareNyroProfile(const NyroProfile &profile, const QString &path, int appCount);
// Over the shared file and the registry's list.
int shareNyroProfile(const NyroProfile &profile);

// Applies the shared profile when another application wrote it after the
// last one applied here; marks it as seen right after starting `apply`.
// Runs one at a time: a call while one runs is folded into one more run.
QCoro::Task<> syncNyroProfile(NyroProfileApply apply, QString path, Preferences *store);
QCoro::Task<> syncNyroProfile(NyroProfileApply apply);

// Syncs now and each time the application comes back to the foreground.
void watchNyroProfile(NyroProfileApply apply);

// This application's own profile: what it would share. Empty until the
// hookup sets a source.
NyroProfile nyroProfileOf();
void setNyroProfileOf(std::function<NyroProfile()> source);

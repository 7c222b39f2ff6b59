#pragma once

#include <QString>
#include <QStringList>

namespace karmo {

class Database;
struct DatabaseLogin;
enum class OpenFailure;

// Every right of the user accounts (bits 0..25).
constexpr int kAllUserRights = (1 << 26) - 1;

// How many pages of a practice database the engine keeps in memory: 256 MB at its 16 KB pages,
// which holds the owners, the animals and their indexes of a practice of 200,000 owners. The
// engine's own default (2,048 pages, 32 MB) reads a page from disk for nearly every row a list
// joins, and a click on a column of the patient list waited seconds for it.
constexpr int kPracticePageBuffers = 16384;

// Creates a new practice database in the data folder: the file, the whole schema, its initial
// rows, and one active administrator with every right whose password is `adminPassword`.
// `db` is left open on the new database. On failure `error` tells why.
bool CreatePracticeDatabase(Database& db, const QString& dataFolder, const DatabaseLogin& login,
                            const QString& adminPassword, QString* error);

// Opens the database of the data folder and brings its schema up to this build's (missing tables,
// columns and the other objects are created), and its page cache up to kPracticePageBuffers for
// the next time the engine opens it (a database whose owner is another user keeps its own). False when it
// cannot be opened, or when something of the schema could not be created: the database is then open and
// `schemaProblems` says what and why (SchemaRegistry::ensure).
bool OpenPracticeDatabase(Database& db, const QString& dataFolder, const DatabaseLogin& login,
                          QStringList* schemaProblems = nullptr);

// Why a database could not be opened, in words for the user; empty when the engine's text is all
// there is to say.
QString OpenFailureReason(OpenFailure failure);

// What the user is told when the schema of an opened database could not be brought up to date.
QString SchemaProblemsText(const QStringList& problems);

}  // namespace karmo

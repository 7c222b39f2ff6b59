#pragma once

#include <QString>

#include "core/base/clock.h"
#include "core/base/paths.h"
#include "core/base/qt_interaction.h"
#include "core/base/session.h"
#include "core/db/database.h"

namespace karmo {

// How large a generated practice is.
struct PracticeSize {
    int owners = 200000;
    int patients = 300000;
    int cases = 400000;
    int visits = 1000000;
    int stockCards = 0;  // cards in the first store table ("sklad")
    // Every other visit carries a delivery note (its id as eight digits, at a time of its day
    // between 8:00 and 18:00, a total and the VAT flag), and every other one of those is billed.
    bool deliveryNotes = false;
    // Every visit with its item lines: a procedure, a travel line, a drug given and a material,
    // billed under a number of the visit's own. Added to a practice generated without them.
    bool itemLines = false;
};

// The owners, animals, cases and visits of `size` (and their lines when it asks for them) written
// into the empty practice database `db`; false with the engine's message in `error`.
bool GeneratePracticeRows(Database& db, const PracticeSize& size, QString* error);
// The item lines of every visit of the practice in `db` (see PracticeSize::itemLines).
bool GenerateItemLines(Database& db, QString* error);
// The ward of a generated practice: every open hospital case beyond the first `open` closed, the
// patients of those left with a location and a patient number.
bool GenerateWard(Database& db, int open, QString* error);
// Write-offs of stock cards up to `count` in `odpisy` (those there are kept): over three years, of
// items from 15 drug names and 40 strengths, five reasons and the five stores.
bool GenerateWriteOffs(Database& db, int count, QString* error);

// A large practice for the benchmarks, generated once into `folder` and kept there between runs
// (delete the folder to generate it anew). Owners have surnames from 40 stems and 15 endings (600
// of them, about 330 owners each at 200,000) and first names from 16; animals are spread over the
// owners, cats and dogs; cases and visits over the animals; stock cards carry drug names from 15
// words and an EAN each; half the visits carry delivery notes when asked for. Stock cards, delivery
// notes and item lines missing from a practice generated without them are added, so the
// benchmarks may share one folder.
struct GeneratedPractice {
    GeneratedPractice(const QString& folder, const PracticeSize& size);

    // $KARMO_BENCH_CACHE, or the temporary folder's `name`.
    static QString cacheFolder(const QString& name);

    Paths paths;
    Database db;
    QtInteraction ui;
    SystemClock clock;
    Session session;
    bool ready = false;  // the practice is open
};

}  // namespace karmo

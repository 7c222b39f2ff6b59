// The large lists at a large practice: the owner register (TfMajitele), the patient picker
// (TfPacienti), the owner-and-animal list (TfSeznam), the patient-and-owner list (TfSeznam1) and
// the stock register (TfSklad), on a
// generated practice of 200,000 owners, 300,000 animals and 20,000 stock cards. For each window:
//
//   FirstScreen  constructing the window, FormShow and showing it until its first screen of rows
//                is painted (the counter `first_open_ms`: the same for the first window of the
//                process, before any other — run one window's steps alone to see it for each);
//                the owner register is taken as the main menu takes it, built while the program
//                was idle after the opening before (the idle time is not counted);
//   OpenList     reading the list again from its start (a title click, a filter, a delete);
//   Prefix       three letters typed into the grid, one key press after another (the counter
//                `reanchored`: the keys that read the window anew at the letters typed so far);
//   Scroll1000   the current row moved down 1,000 rows a page at a time (setCurrentRow on the grid
//                by the rows the grid shows), the model asked to fetch more whenever the next page
//                lies beyond the rows read, as the view asks it when its scroll bar reaches the end;
//   ReopenAtId   what the window does after its editor saved a row: the list read from its start
//                (not timed), then locateId of a row far from the start;
//   Memory       the process's resident memory growth (/proc/self/statm) while a window holds
//                what it read for all of the above.
//
// Each is timed against the statements the window runs for it, run alone through
// Database::select (the list's ListRowsQuery taken from its grid's model, its keyset query by
// ListKeysetQuery, a list of parents by the same parent and child statements the list reads):
// the counters `alone_ms` and `ratio` (window / alone). A list that still reads whole is compared
// with its whole statement; at more than 20,000 owners it is skipped (KARMO_LIST_BENCH_WHOLE=1
// measures it anyway: about 30 s a reading at the full size).
//
//   build/bench/karmo_list_bench [--benchmark_filter=TfMajitele]
//
// Each step is run KARMO_LIST_BENCH_ITERATIONS times (20), the memory once.
// KARMO_LIST_BENCH_OWNERS sets the size (animals 1.5 times as many, stock cards a tenth; or
// KARMO_LIST_BENCH_CARDS); the generated practice is kept in $KARMO_BENCH_CACHE (default: the
// temporary folder's karmo-list-bench-<owners>). KARMO_LIST_BENCH_REFERENCE=1 adds two lists
// declared here with a key (owners; owners with their animals), which show the paged reading on a
// build where the windows above still read whole.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <unistd.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QFile>
#include <QHeaderView>
#include <QKeyEvent>
#include <QTableView>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <type_traits>

#include "bench/bench_support.h"
#include "bench/practice_generator.h"
#include "clients/owner_animal_list.h"
#include "clients/owners_list.h"
#include "clients/patient_owner_list.h"
#include "clients/patient_picker_list.h"
#include "core/dialogs/list_window.h"
#include "core/grid/list_rows.h"
#include "core/grid/list_rows_model.h"
#include "core/plugin/commands.h"
#include "core/plugin/no_main_window.h"
#include "stock/cards/stock_cards.h"
#include "stock/cards/stock_register_window.h"

namespace karmo {
namespace {

PracticeSize benchSize() {
    const int owners = bench::EnvInt("KARMO_LIST_BENCH_OWNERS", 200000);
    return {.owners = owners,
            .patients = owners / 2 * 3,
            .cases = 0,
            .visits = 0,
            .stockCards = bench::EnvInt("KARMO_LIST_BENCH_CARDS", owners / 10)};
}

GeneratedPractice& practice() {
    static GeneratedPractice p(
        GeneratedPractice::cacheFolder(QStringLiteral("karmo-list-bench-%1").arg(benchSize().owners)),
        benchSize());
    static const bool prepared = [] {
        p.session.CurrentUser.Rights = 0x3FFFFFF;
        bench::PrintSqlFailures(p.db);
        p.db.setConnectionLostHandler([](const QString& message) {
            std::fprintf(stderr, "connection lost: %s\n", qPrintable(message));
        });
        return true;
    }();
    (void)prepared;
    return p;
}

// The resident memory of the process, after giving freed memory back to the system.
double residentMegabytes() {
    malloc_trim(0);
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0) : 0;
}

// ---- The statements of a list, run alone ----------------------------------------------------

// What the list reads for each of the measured steps, through Database::select and nothing else.
// A flat paged list runs its keyset query (ListKeysetQuery); a list of parents with their
// children runs the parents' keyset query and the children of the parents read, as ListRows
// builds them; a list read whole runs its whole statement.
class AloneStatements {
  public:
    // `own`: the reader of a list that reads by statements of its own (the stock register, whose
    // order no single keyset holds), run alone without its window.
    AloneStatements(Database& db, ListRowsQuery query, std::unique_ptr<ListRows> own = nullptr)
        : db_(db), query_(std::move(query)), own_(std::move(own)) {
        if (!query_.paging || own_)
            return;
        parent_ = ListPagesOnParent(query_);
        if (parent_)
            parents_ = KeysetComparisons(db_, ListParentKeysetQuery(query_));
        else
            flat_ = KeysetComparisons(db_, ListKeysetQuery(query_));
    }

    bool keyed() const { return query_.paging.has_value(); }
    const ListRowsQuery& query() const { return query_; }

    // Each gives the rows read (a list of parents: their children).
    int first() {
        if (own_)
            return own_->openAtStart() ? ownRead(0) : 0;
        return take(reader().first(window()));
    }
    int prefix(const QString& prefix) {
        if (own_)
            return own_->openAtPrefix(prefix).value_or(false) ? ownRead(0) : 0;
        return take(reader().fromPrefix(prefix, window()));
    }
    int forward() {
        if (own_) {
            const auto more = own_->readMore(ListRows::Direction::Forward);
            if (!more)
                return 0;
            own_->add(*more);
            lastWindowShort_ = more->reachesEnd;
            return int(more->rows.size());
        }
        if (last_.isEmpty())
            return 0;
        return take(reader().range(reader().keyOf(last_.last()), true, false, window()));
    }
    int atId(const QVariant& id) {
        if (own_)
            return own_->openAtId(id).value_or(false) ? ownRead(0) : 0;
        QVariant keyId = id;
        if (parent_) {
            const ListPaging& paging = *query_.paging;
            Sql sql(QStringLiteral("SELECT ") + paging.parentId + QStringLiteral(" AS PARENTID FROM ") +
                    paging.from + query_.where(paging.id + QStringLiteral(" = :lsid")));
            query_.bindValues(sql).bind("lsid", id);
            const auto parent = db_.selectFirst(sql);
            if (!parent || !*parent)
                return 0;
            keyId = (*parent)->value(QStringLiteral("PARENTID"));
        }
        const auto key = db_.selectFirst(reader().keyOfId(keyId));
        if (!key || !*key)
            return 0;
        return take(reader().range(reader().keyOf(**key), true, true, window()));
    }
    int whole() {
        const auto rows = db_.select(query_.whole());
        held_ = rows.value_or(Rows());
        return int(held_.size());
    }
    // Forward windows until `rows` rows are read after the last reading: the rows read.
    int forwardRows(int rows) {
        int read = 0;
        while (read < rows) {
            const int got = forward();
            read += got;
            if (got == 0 || lastWindowShort_)
                break;
        }
        return read;
    }
    // What the readings since the last clear() hold.
    void keep(bool keep) {
        keep_ = keep;
        held_.clear();
    }

  private:
    int window() const { return std::max(query_.paging->window, 1); }
    int ownRead(int) {
        lastWindowShort_ = own_->endReached();
        if (keep_)
            held_.append(own_->rows());
        return int(own_->rows().size());
    }
    const KeysetQuery& reader() const { return parent_ ? parents_ : flat_; }

    // The rows `statement` reads, a list of parents with their children in one read scope as the
    // window reads them.
    int take(const Sql& statement) {
        const Database::ReadScope reads(db_);
        auto rows = db_.select(statement);
        if (!rows)
            return 0;
        lastWindowShort_ = rows->size() < window();
        last_ = std::move(*rows);
        if (!parent_) {
            if (keep_)
                held_.append(last_);
            return int(last_.size());
        }
        const auto children = db_.select(ListChildrenQuery(query_, statement));
        if (keep_ && children)
            held_.append(*children);
        return children ? int(children->size()) : 0;
    }

    Database& db_;
    ListRowsQuery query_;
    std::unique_ptr<ListRows> own_;
    bool parent_ = false;
    KeysetQuery flat_;
    KeysetQuery parents_;
    Rows last_;  // the last window read (a list of parents: the parents)
    bool lastWindowShort_ = false;
    bool keep_ = false;
    Rows held_;
};

// ---- The windows --------------------------------------------------------------------------------

// One of the measured windows, whatever its class.
class Window {
  public:
    virtual ~Window() = default;
    virtual QWidget* widget() = 0;
    virtual void formShow() = 0;
    virtual bool openList() = 0;
    virtual bool locateId(const QVariant& id) = 0;
    virtual int count() const = 0;
    virtual int currentRow() const = 0;
    virtual void setCurrentRow(int row) = 0;
    virtual const Rows& rows() const = 0;
    virtual QString idField() const = 0;
    // The shown text of the current row's searched column.
    virtual QString currentSearchText() const = 0;
    // The list declares a key (known before it reads anything).
    virtual bool declaresKey() const = 0;

    QTableView* grid() { return widget()->findChild<QTableView*>(QStringLiteral("DBGrid1")); }
    // What the grid's rows are read by; nothing while the window keeps rows of its own.
    std::optional<ListRowsQuery> rowsQuery() {
        auto* model = dynamic_cast<ListRowsModel*>(grid()->model());
        if (!model || !model->listRows())
            return std::nullopt;
        return model->listRows()->query();
    }
    void show() {
        widget()->resize(1000, 700);
        widget()->show();
        QCoreApplication::processEvents();
    }
};

template <class W>
class WindowOf : public Window {
  public:
    // `release`: what the program does with the window after its opening, when it does not just
    // delete it.
    explicit WindowOf(std::unique_ptr<W> window, std::function<void(W*)> release = {})
        : w_(std::move(window)), release_(std::move(release)) {}
    // A list window deleted while shown has its header ask for titles of columns already gone.
    ~WindowOf() override {
        w_->hide();
        if (release_)
            release_(w_.release());
    }

    QWidget* widget() override { return w_.get(); }
    void formShow() override { w_->FormShow(); }
    bool openList() override { return w_->openList(); }
    bool locateId(const QVariant& id) override {
        if constexpr (std::is_base_of_v<ListWindow, W>)
            return w_->locateId(id);
        else
            return w_->locateId(id.toInt());
    }
    int count() const override { return w_->count(); }
    int currentRow() const override { return w_->currentRow(); }
    void setCurrentRow(int row) override { w_->setCurrentRow(row); }
    const Rows& rows() const override { return w_->rows(); }
    QString idField() const override {
        if constexpr (std::is_base_of_v<ListWindow, W>)
            return w_->ListWindow::definition().idField;
        else
            return QStringLiteral("id");
    }
    QString currentSearchText() const override {
        if constexpr (std::is_base_of_v<ListWindow, W>)
            return w_->cellText(w_->currentRow(), 0);
        else
            return w_->cellText(w_->currentRow(), QStringLiteral("Nazev"));
    }
    bool declaresKey() const override {
        if constexpr (std::is_base_of_v<ListWindow, W>)
            return w_->ListWindow::definition().paging.has_value();
        else
            return dynamic_cast<ListRowsModel*>(
                       w_->template findChild<QTableView*>(QStringLiteral("DBGrid1"))->model()) != nullptr;
    }

  private:
    std::unique_ptr<W> w_;
    std::function<void(W*)> release_;
};

template <class W>
std::unique_ptr<Window> makeWindow(Session& session) {
    return std::make_unique<WindowOf<W>>(std::make_unique<W>(session));
}

// The main window as the menu's commands see it: its window host has a window of its own, the one
// beside which windows are built ahead. Made once and left to the end of the process.
CommandContext& mainWindowContext(Session& session) {
    static auto* window = new QWidget;
    static auto* services = new NoMainWindow(window);
    static auto* context = new CommandContext(session, window, *services);
    return *context;
}

// The owner register as the main menu opens it: the one built while the program was idle (the
// benchmark lets it be idle between its iterations, untimed), released after the opening.
std::unique_ptr<Window> openOwnerRegister(Session& session) {
    CommandContext& c = mainWindowContext(session);
    return std::make_unique<WindowOf<TfMajitele>>(std::unique_ptr<TfMajitele>(OwnerRegisterForOpening(c)),
                                                  [&c](TfMajitele* list) { ReleaseOwnerRegister(c, list); });
}

// What the program does once it is idle again: frees the windows used last and builds ahead.
void idle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Two lists declared here with a key, as a list over a large table declares it.
ListDefinition keyedOwners() {
    ListDefinition d;
    d.objectName = QStringLiteral("benchKeyedOwners");
    d.paging = ListPaging{.columns = QStringLiteral("id, prijmeni, jmeno, titul, ulice, cp, psc, obec, tel1"),
                          .from = QStringLiteral("majitel")};
    d.initialOrder = {QStringLiteral("prijmeni"), QStringLiteral("jmeno")};
    for (const char* field : {"PRIJMENI", "JMENO", "TITUL", "ULICE", "CP", "PSC", "OBEC", "TEL1"})
        d.columns.append({.field = QString::fromLatin1(field), .title = QString::fromLatin1(field)});
    return d;
}

ListDefinition keyedOwnersWithAnimals() {
    ListDefinition d;
    d.objectName = QStringLiteral("benchKeyedOwnersWithAnimals");
    d.paging =
        OwnerAnimalPaging(QStringLiteral("majitel.id, majitel.prijmeni, majitel.jmeno, majitel.titul, "
                                         "pacient.id AS id_1, pacient.druh, pacient.rasa, "
                                         "pacient.jmeno AS jmeno_1, pacient.rfid"));
    d.where = QStringLiteral("majitel.id = pacient.majitel");
    d.initialOrder = {QStringLiteral("majitel.prijmeni"), QStringLiteral("majitel.jmeno"),
                      QStringLiteral("majitel.id")};
    d.sort = ListSort::None;
    d.idField = QStringLiteral("id_1");
    d.columns = {{.field = QStringLiteral("prijmeni"),
                  .title = QStringLiteral("Příjmení"),
                  .sortExpression = QStringLiteral("majitel.prijmeni")},
                 {.field = QStringLiteral("jmeno"), .title = QStringLiteral("Jméno")},
                 {.field = QStringLiteral("druh"), .title = QStringLiteral("Druh")},
                 {.field = QStringLiteral("jmeno_1"), .title = QStringLiteral("Jméno zvířete")},
                 {.field = QStringLiteral("rfid"), .title = QStringLiteral("RFID")}};
    return d;
}

std::unique_ptr<Window> makeDeclared(Session& session, ListDefinition definition) {
    return std::make_unique<WindowOf<ListWindow>>(
        std::make_unique<ListWindow>(session, std::move(definition)));
}

struct Subject {
    const char* name;
    std::function<std::unique_ptr<Window>(Session&)> make;
    const char* prefix;  // three letters typed into the grid
    // A list that reads by statements of its own: its reader, run alone.
    std::function<std::unique_ptr<ListRows>(Database&, const ListRowsQuery&)> ownRows = {};
};

// The stock register's reader as the register opens it (the first store, "only in stock" as the
// query's condition says).
std::unique_ptr<ListRows> stockRegisterRows(Database& db, const ListRowsQuery& query) {
    const bool onlyInStock = query.condition == StockCardRowsQuery(QStringLiteral("sklad"), true).condition;
    return StockCardRows(db, QStringLiteral("sklad"), onlyInStock, 0);
}

const Subject kSubjects[] = {
    {"TfMajitele", openOwnerRegister, "Nov"},
    {"TfPacienti", makeWindow<TfPacienti>, "Dvo"},
    {"TfSeznam", makeWindow<TfSeznam>, "Nov"},
    {"TfSeznam1", makeWindow<TfSeznam1>, "pes"},
    {"TfSklad", makeWindow<TfSklad>, "Ket", stockRegisterRows},
};
const Subject kReferences[] = {
    {"KeyedOwners", [](Session& s) { return makeDeclared(s, keyedOwners()); }, "Nov"},
    {"KeyedOwnersWithAnimals", [](Session& s) { return makeDeclared(s, keyedOwnersWithAnimals()); }, "Dvo"},
};

void typeText(QWidget* grid, const QString& text) {
    for (const QChar c : text) {
        QKeyEvent event(QEvent::KeyPress, Qt::Key(c.toUpper().unicode()), Qt::NoModifier, QString(c));
        QApplication::sendEvent(grid, &event);
    }
}

// A window of the subject prepared and shown, with the statements it runs.
struct Prepared {
    std::unique_ptr<Window> window;
    std::unique_ptr<AloneStatements> alone;
    QVariant farId;  // a row far from the list's start (after the typed prefix)
    QString error;
};

// The first window the process opens, of whatever list: the widgets' and the engine's first use.
double& firstOpenOfProcess() {
    static double ms = 0;
    return ms;
}

Prepared prepare(const Subject& subject) {
    Prepared p;
    GeneratedPractice& practice = ::karmo::practice();
    p.window = subject.make(practice.session);
    p.window->formShow();
    p.window->show();
    const auto query = p.window->rowsQuery();
    // A window that keeps rows of its own has no statements to compare with (ratio 0).
    if (query)
        p.alone = std::make_unique<AloneStatements>(
            practice.db, *query, subject.ownRows ? subject.ownRows(practice.db, *query) : nullptr);
    typeText(p.window->grid(), QString::fromUtf8(subject.prefix));
    if (!p.window->currentSearchText().startsWith(QString::fromUtf8(subject.prefix), Qt::CaseInsensitive)) {
        p.error = QStringLiteral("the prefix %1 landed on \"%2\"")
                      .arg(QString::fromUtf8(subject.prefix), p.window->currentSearchText());
        return p;
    }
    const int far = std::min(p.window->currentRow() + 50, p.window->count() - 1);
    p.farId = far >= 0 ? p.window->rows().at(far).value(p.window->idField()) : QVariant();
    p.window->formShow();
    return p;
}

const ListRows* rowsOf(Window& window) {
    auto* model = dynamic_cast<ListRowsModel*>(window.grid()->model());
    return model ? model->listRows() : nullptr;
}

bool skipUnkeyed(benchmark::State& state, const Window& window) {
    if (window.declaresKey() || benchSize().owners <= 20000 ||
        qEnvironmentVariableIntValue("KARMO_LIST_BENCH_WHOLE"))
        return false;
    state.SkipWithError("reads the whole list on this build (KARMO_LIST_BENCH_WHOLE=1 measures it)");
    return true;
}

void report(benchmark::State& state, double windowMs, double aloneMs, double preparedMs, bool keyed) {
    bench::ReportRatio(state, windowMs, aloneMs, preparedMs);
    state.counters["keyed"] = keyed ? 1 : 0;
}

enum class Step { FirstScreen, OpenList, Prefix, Scroll1000, ReopenAtId, Memory };

void run(benchmark::State& state, const Subject& subject, Step step) {
    if (!practice().ready) {
        state.SkipWithError("no practice database");
        return;
    }
    Session& session = practice().session;
    if (firstOpenOfProcess() == 0) {
        // The process's first window (every list measured declares a key: none reads whole).
        const auto start = bench::Clock::now();
        auto window = subject.make(session);
        window->formShow();
        window->show();
        firstOpenOfProcess() = bench::MsSince(start);
    }
    {
        // A window constructed and not read tells whether the list declares a key.
        const auto probe = subject.make(session);
        if (skipUnkeyed(state, *probe))
            return;
    }
    Prepared p = prepare(subject);
    if (!p.error.isEmpty()) {
        state.SkipWithError(qPrintable(p.error));
        return;
    }
    AloneStatements* alone = p.alone.get();
    const bool keyed = alone && alone->keyed();
    const QString prefix = QString::fromUtf8(subject.prefix);
    double windowMs = 0;
    double aloneMs = 0;
    double preparedMs = 0;
    auto timeAlone = [&](const std::function<void()>& statements) {
        const auto start = bench::Clock::now();
        statements();
        aloneMs += bench::MsSince(start);
    };

    switch (step) {
        case Step::FirstScreen:
            state.counters["first_open_ms"] = firstOpenOfProcess();
            p.window.reset();
            for (auto _ : state) {
                auto start = bench::Clock::now();
                auto window = subject.make(session);
                window->formShow();
                window->show();
                const double ms = bench::MsSince(start);
                benchmark::DoNotOptimize(window->count());
                window.reset();
                idle();
                state.SetIterationTime(ms / 1000);
                windowMs += ms;
                if (alone) {
                    timeAlone([&] { benchmark::DoNotOptimize(keyed ? alone->first() : alone->whole()); });
                    // The same statements prepared anew; then an untimed opening keeps again the
                    // window's other statements for the next timed one.
                    session.db.forgetKeptStatements();
                    const auto preparing = bench::Clock::now();
                    benchmark::DoNotOptimize(keyed ? alone->first() : alone->whole());
                    preparedMs += bench::MsSince(preparing);
                    auto again = subject.make(session);
                    again->formShow();
                    again->show();
                    again.reset();
                    idle();
                }
            }
            break;
        case Step::OpenList:
            for (auto _ : state) {
                const auto start = bench::Clock::now();
                p.window->openList();
                const double ms = bench::MsSince(start);
                state.SetIterationTime(ms / 1000);
                windowMs += ms;
                if (alone)
                    timeAlone([&] { benchmark::DoNotOptimize(keyed ? alone->first() : alone->whole()); });
            }
            break;
        case Step::Prefix:
            for (auto _ : state) {
                p.window->formShow();
                // A key whose letters the rows read cannot answer re-anchors the window (a new
                // reading of the grid's model): the statements alone read those prefixes.
                QStringList anchored;
                double ms = 0;
                for (int n = 1; n <= prefix.size(); ++n) {
                    const ListRows* before = rowsOf(*p.window);
                    const auto start = bench::Clock::now();
                    typeText(p.window->grid(), prefix.mid(n - 1, 1));
                    ms += bench::MsSince(start);
                    if (rowsOf(*p.window) != before)
                        anchored << prefix.left(n);
                }
                state.SetIterationTime(ms / 1000);
                windowMs += ms;
                state.counters["reanchored"] = anchored.size();
                if (keyed) {
                    timeAlone([&] {
                        for (const QString& letters : anchored)
                            benchmark::DoNotOptimize(alone->prefix(letters));
                    });
                }
            }
            break;
        case Step::Scroll1000: {
            int moved = 0;
            int read = 0;
            for (auto _ : state) {
                p.window->openList();
                const int before = p.window->count();
                const auto start = bench::Clock::now();
                moved = bench::ScrollDown(*p.window, 1000);
                const double ms = bench::MsSince(start);
                state.SetIterationTime(ms / 1000);
                windowMs += ms;
                read = p.window->count() - before;
                if (keyed) {
                    alone->first();
                    timeAlone([&] { benchmark::DoNotOptimize(alone->forwardRows(read)); });
                }
            }
            state.counters["rows_moved"] = moved;
            state.counters["rows_read"] = read;
            break;
        }
        case Step::ReopenAtId:
            for (auto _ : state) {
                p.window->openList();
                const auto start = bench::Clock::now();
                if (!keyed)  // a list read whole reads it all again after an edit
                    p.window->openList();
                const bool found = p.window->locateId(p.farId);
                const double ms = bench::MsSince(start);
                state.SetIterationTime(ms / 1000);
                windowMs += ms;
                if (!found) {
                    state.SkipWithError("the row edited is not found");
                    break;
                }
                if (alone)
                    timeAlone(
                        [&] { benchmark::DoNotOptimize(keyed ? alone->atId(p.farId) : alone->whole()); });
            }
            break;
        case Step::Memory: {
            // The engine's cache and the widgets' first use are paid by the window prepared above.
            p.window.reset();
            double windowGrowth = 0;
            double aloneGrowth = 0;
            for (auto _ : state) {
                const double before = residentMegabytes();
                const auto start = bench::Clock::now();
                auto window = subject.make(session);
                window->formShow();
                window->show();
                typeText(window->grid(), prefix);
                window->openList();
                bench::ScrollDown(*window, 1000);
                window->locateId(p.farId);
                const double ms = bench::MsSince(start);
                windowGrowth = residentMegabytes() - before;
                state.SetIterationTime(ms / 1000);
                windowMs += ms;
                window.reset();
                if (alone) {
                    const double aloneBefore = residentMegabytes();
                    alone->keep(true);
                    timeAlone([&] {
                        if (keyed) {
                            for (int n = 1; n <= prefix.size(); ++n)
                                alone->prefix(prefix.left(n));
                            alone->first();
                            alone->forwardRows(1000);
                            alone->atId(p.farId);
                        } else {
                            alone->whole();
                        }
                    });
                    aloneGrowth = residentMegabytes() - aloneBefore;
                    alone->keep(false);
                }
            }
            state.counters["rss_growth_MB"] = windowGrowth;
            state.counters["alone_rss_growth_MB"] = aloneGrowth;
            break;
        }
    }
    report(state, windowMs, aloneMs, preparedMs, keyed);
}

void registerSubject(const Subject& subject) {
    const std::pair<const char*, Step> steps[] = {
        {"FirstScreen", Step::FirstScreen}, {"OpenList", Step::OpenList},     {"Prefix", Step::Prefix},
        {"Scroll1000", Step::Scroll1000},   {"ReopenAtId", Step::ReopenAtId}, {"Memory", Step::Memory},
    };
    for (const auto& [name, step] : steps) {
        auto* b = benchmark::RegisterBenchmark(
            (std::string(subject.name) + '/' + name).c_str(),
            [&subject, step = step](benchmark::State& state) { run(state, subject, step); });
        // A fixed number of readings: a list read whole takes seconds a reading at the full size.
        b->UseManualTime()->Unit(benchmark::kMillisecond);
        b->Iterations(step == Step::Memory ? 1 : bench::EnvInt("KARMO_LIST_BENCH_ITERATIONS", 20));
    }
}

}  // namespace
}  // namespace karmo

int main(int argc, char** argv) {
    return karmo::bench::RunWithApplication(argc, argv, [] {
        for (const auto& subject : karmo::kSubjects)
            karmo::registerSubject(subject);
        if (qEnvironmentVariableIntValue("KARMO_LIST_BENCH_REFERENCE"))
            for (const auto& subject : karmo::kReferences)
                karmo::registerSubject(subject);
    });
}

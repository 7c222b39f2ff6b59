/*
 * Each option enters itself in a shared list when constructed and declares its column in the
 * schema at the same moment. Later load() converts the value read to the option's kind and passes
 * it to the subclass's assign(): Option keeps it in the session through store() and stored(),
 * SettingField writes it into a session field.
 */
#include "core/plugin/options.h"

#include "core/base/session.h"
#include "core/db/schema_registry.h"

namespace karmo {

namespace {

// Built at the first call, because options are static objects in separate source files, whose
// construction order is not fixed.
std::vector<const ConfigOption*>& options() {
    static std::vector<const ConfigOption*> all;
    return all;
}

QVariant converted(const QVariant& value, ConfigOption::Kind kind) {
    switch (kind) {
        case ConfigOption::Kind::Text:
            return value.toString();
        case ConfigOption::Kind::Integer:
            return value.toLongLong();
        case ConfigOption::Kind::Flag:
            // Exactly 1 is on: a column holding 2 reads as off, where toBool() would say on.
            return value.toLongLong() == 1;
        case ConfigOption::Kind::Real:
            return value.toDouble();
    }
    return {};
}

QString sqlLiteral(const QVariant& value, ConfigOption::Kind kind) {
    switch (kind) {
        case ConfigOption::Kind::Text: {
            QString text = value.toString();
            // A quote inside the text is doubled, so d'or becomes 'd''or'.
            return QLatin1Char('\'') + text.replace(QLatin1Char('\''), QStringLiteral("''")) +
                   QLatin1Char('\'');
        }
        case ConfigOption::Kind::Integer:
            return QString::number(value.toLongLong());
        case ConfigOption::Kind::Flag:
            return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
        case ConfigOption::Kind::Real:
            return QString::number(value.toDouble());
    }
    return {};
}

}  // namespace

ConfigOption::ConfigOption(const char* column, const char* sqlType, Kind kind, const QVariant& defaultValue,
                           Scope scope, const char* file)
    : column_(QString::fromUtf8(column)),
      sqlType_(QString::fromUtf8(sqlType)),
      kind_(kind),
      default_(converted(defaultValue, kind)),
      scope_(scope) {
    // The list holds a bare pointer that is not taken out again, so an option must live as long as
    // the list is read.
    options().push_back(this);
    RecordRegistration(RegistrationKind::Option, file);
    const QList<schema::Column> columns{{column_, definition()}};
    SchemaRegistry::global().addTable({QStringLiteral("config"), columns, {}});
    if (scope_ == Scope::PracticeAndWorkplaces) {
        for (int n = 1; n <= 9; ++n)
            SchemaRegistry::global().addTable({QStringLiteral("config%1").arg(n), columns, {}});
    }
}

QString ConfigOption::definition() const {
    // An empty text has no default: the column stays NULL, which reads as empty.
    if (kind_ == Kind::Text && default_.toString().isEmpty())
        return sqlType_;
    return sqlType_ + QStringLiteral(" DEFAULT ") + sqlLiteral(default_, kind_);
}

void ConfigOption::load(Session& session, const QVariant& read) const {
    assign(session, read.isNull() ? default_ : converted(read, kind_));
}

const std::vector<const ConfigOption*>& ConfigOption::all() {
    return options();
}

QVariant ConfigOption::stored(const Session& session) const {
    // The key is lower-cased here and in store() alike; changing only one would make
    // Option::value() miss the loaded value and return its default.
    return session.Settings.subsystemOptions.value(column_.toLower());
}

void ConfigOption::store(Session& session, const QVariant& value) const {
    session.Settings.subsystemOptions.insert(column_.toLower(), value);
}

}  // namespace karmo

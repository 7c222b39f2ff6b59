#pragma once

#include <QString>
#include <QVariant>
#include <type_traits>
#include <vector>

#include "core/plugin/registration.h"

namespace karmo {

class Session;

// One column of the practice's one-row `config` table: its name, SQL type and default, and the
// typed value it fills when the practice settings are loaded. Declared once, in the files of the
// subsystem that owns it; the column of the schema and its loading (LoadPracticeSettings) both
// follow from the declaration.
//
// A value is read by its C++ type: text, a whole number, a switch (a bool, on only when the column
// holds 1) or a real number. A NULL, or a column an older database lacks, reads as the default.
class ConfigOption {
  public:
    enum class Kind { Text, Integer, Flag, Real };
    // Where the column lives: in `config` only, or also in each workplace's identity block
    // config1..config9 (read again by LoadWorkplaceIdentity).
    enum class Scope { Practice, PracticeAndWorkplaces };

    ConfigOption(const ConfigOption&) = delete;
    ConfigOption& operator=(const ConfigOption&) = delete;

    const QString& column() const { return column_; }
    Kind kind() const { return kind_; }
    Scope scope() const { return scope_; }
    // The column's SQL definition, e.g. "SMALLINT DEFAULT 0".
    QString definition() const;

    // Fills the value read from the column (a null QVariant for NULL or a missing column).
    void load(Session& session, const QVariant& read) const;

    // Every declared option, in the order the library registered them.
    static const std::vector<const ConfigOption*>& all();

  protected:
    ConfigOption(const char* column, const char* sqlType, Kind kind, const QVariant& defaultValue,
                 Scope scope, const char* file);
    ~ConfigOption() = default;

    // `value` is converted to the kind: QString, qlonglong, bool or double.
    virtual void assign(Session& session, const QVariant& value) const = 0;
    // A subsystem option's loaded value in the session; invalid before the first loading.
    QVariant stored(const Session& session) const;
    void store(Session& session, const QVariant& value) const;

    template <typename T>
    static constexpr Kind kindOf() {
        if constexpr (std::is_same_v<T, QString>)
            return Kind::Text;
        else if constexpr (std::is_same_v<T, bool>)
            return Kind::Flag;
        else if constexpr (std::is_integral_v<T>)
            return Kind::Integer;
        else {
            static_assert(std::is_floating_point_v<T>,
                          "an option is text, a whole or real number or a switch");
            return Kind::Real;
        }
    }
    template <typename T>
    static T typed(const QVariant& value) {
        if constexpr (std::is_same_v<T, QString>)
            return value.toString();
        else if constexpr (std::is_same_v<T, bool>)
            return value.toBool();
        else if constexpr (std::is_integral_v<T>)
            return static_cast<T>(value.toLongLong());
        else
            return static_cast<T>(value.toDouble());
    }

  private:
    QString column_;
    QString sqlType_;
    Kind kind_;
    QVariant default_;
    Scope scope_;
};

// A practice option of a subsystem, declared in the subsystem's header and defined with
// KARMO_REGISTER_OPTION in its own .cpp; read from the session where it is needed:
//
//     // casecard/options.h
//     extern const Option<bool> HotelZalozka;  // the case card shows its "Hotel" tab
//     // casecard/options.cpp
//     KARMO_REGISTER_OPTION(bool, HotelZalozka, "HotelZalozka", "INTEGER", false);
//     // anywhere
//     if (HotelZalozka(session)) …
template <typename T>
class Option final : public ConfigOption {
  public:
    Option(const char* column, const char* sqlType, T defaultValue, const char* file)
        : ConfigOption(column, sqlType, kindOf<T>(), QVariant::fromValue(defaultValue), Scope::Practice,
                       file),
          default_(defaultValue) {}

    T value(const Session& session) const {
        const QVariant v = stored(session);
        return v.isValid() ? typed<T>(v) : default_;
    }
    T operator()(const Session& session) const { return value(session); }

  protected:
    void assign(Session& session, const QVariant& value) const override { store(session, value); }

  private:
    T default_;
};

// A practice option of the core: it fills a typed field of the session (a member of
// PracticeSettings, or of the practice identity in tuser). Declared with KARMO_REGISTER_SETTING.
template <typename T>
class SettingField final : public ConfigOption {
  public:
    using Field = T& (*)(Session&);
    SettingField(const char* column, const char* sqlType, T defaultValue, Field field, Scope scope,
                 const char* file)
        : ConfigOption(column, sqlType, kindOf<T>(), QVariant::fromValue(defaultValue), scope, file),
          field_(field) {}

  protected:
    void assign(Session& session, const QVariant& value) const override { field_(session) = typed<T>(value); }

  private:
    Field field_;
};

template <typename T, typename F>
SettingField(const char*, const char*, T, F, ConfigOption::Scope, const char*)
    -> SettingField<std::remove_reference_t<std::invoke_result_t<F, Session&>>>;

}  // namespace karmo

// A subsystem's option, in its own .cpp (with `extern const Option<type> name;` in its header):
//     KARMO_REGISTER_OPTION(int, NaseptavacPrijmeni, "NaseptavacPrijmeni", "INTEGER", 0);
#define KARMO_REGISTER_OPTION(type, name, column, sqlType, defaultValue) \
    extern const ::karmo::Option<type> name;                             \
    const ::karmo::Option<type> name(column, sqlType, defaultValue, __FILE__)

// A core option filling a field of the session:
//     KARMO_REGISTER_SETTING(Settings.DrugRebate, "rabat", "DOUBLE PRECISION", 0.0);
#define KARMO_REGISTER_SETTING(field, column, sqlType, defaultValue)                          \
    static const ::karmo::SettingField KARMO_UNIQUE_NAME(karmoSetting_)(                      \
        column, sqlType, defaultValue, [](::karmo::Session & s) -> auto& { return s.field; }, \
        ::karmo::ConfigOption::Scope::Practice, __FILE__)
// The same for a column of the practice identity, kept also in each workplace's block config<N>.
#define KARMO_REGISTER_IDENTITY_SETTING(field, column, sqlType, defaultValue)                 \
    static const ::karmo::SettingField KARMO_UNIQUE_NAME(karmoSetting_)(                      \
        column, sqlType, defaultValue, [](::karmo::Session & s) -> auto& { return s.field; }, \
        ::karmo::ConfigOption::Scope::PracticeAndWorkplaces, __FILE__)

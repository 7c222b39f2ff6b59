// The core's rows of the menu's openers table: the menu items that only open a window of the
// core. Each subsystem keeps the rows of its own windows in its own folder.
#include <QCoreApplication>

#include "core/dialogs/code_list_dialog.h"
#include "core/dialogs/value_list_dialog.h"
#include "core/plugin/openers.h"
#include "core/settings/registration_data.h"
#include "core/settings/registration_dialog.h"
#include "core/users/password_change_dialog.h"
#include "core/users/user_switch_dialog.h"

namespace karmo {

namespace {

QString openerCaption(const char* text) {
    return QCoreApplication::translate("karmo::Tfmain", text);
}

// The generic code-list editor over one of its lists.
Opener codeListOpener(const char* item, const char* caption, const char* table) {
    return {item,
            "TfCiselnik",
            Opener::Life::PerUse,
            {},
            [caption, table](CommandContext& c) {
                return ShowPerUse<TfCiselnik>(c, [caption, table](TfCiselnik& w) {
                    w.setWindowTitle(openerCaption(caption));
                    w.TableName = QLatin1String(table);
                    w.ListIndex = 0;
                    w.FormShow();
                });
            },
            {}};
}

// The generic value-list editor over one of its text lists.
Opener valueListOpener(const char* item, const char* caption, const char* table) {
    return {item,
            "TfHodnoty",
            Opener::Life::PerUse,
            {},
            [caption, table](CommandContext& c) {
                return ShowPerUse<TfHodnoty>(c, [caption, table](TfHodnoty& w) {
                    w.setWindowTitle(openerCaption(caption));
                    w.TableName = QLatin1String(table);
                    w.ValueKind = vkText;
                    w.FormShow();
                });
            },
            {}};
}

void afterUserSwitch(CommandContext& c, bool switched) {
    if (switched)
        c.main.afterLogin();
}

std::vector<Opener> coreOpeners() {
    return {
        // A user must log in: the switch offers no Storno.
        {"ZmenaUzivatele",
         "TfZmenaHesla",
         Opener::Life::PerUse,
         {},
         [](CommandContext& c) { return RunUserSwitch(c.session, false); },
         afterUserSwitch},
        // A password is changed by the user who proves who he is first.
        {"miZmenaHesla",
         "TfHesloZmena",
         Opener::Life::PerUse,
         [](CommandContext& c) {
             const bool switched = SwitchUser(c.session);
             afterUserSwitch(c, switched);
             return switched;
         },
         [](CommandContext& c) { return RunPasswordChange(c.session); },
         {}},
        {"RegistraUdaje",
         "TfRegistrace",
         Opener::Life::PerUse,
         [](CommandContext& c) { return AskAccessPassword(c.session); },
         [](CommandContext& c) {
             return ShowPerUse<TfRegistrace>(c, [&c](TfRegistrace& w) {
                 w.useContext(c);
                 w.FormShow();
             });
         },
         {}},
        codeListOpener("CiselnikSmeru", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam směrů jízd"), "smery"),
        codeListOpener("CiselnikUceluJizd", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam účelů jízd"),
                       "uceljizd"),
        valueListOpener("SeznamReferentu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam referentů"),
                        "referenti"),
        codeListOpener("CiselnikDuvodu", QT_TRANSLATE_NOOP("karmo::Tfmain", "Seznam důvodů odpisů ze skladu"),
                       "duvody"),
    };
}

}  // namespace

KARMO_REGISTER_OPENERS(Subsystem::Core, coreOpeners());

}  // namespace karmo
